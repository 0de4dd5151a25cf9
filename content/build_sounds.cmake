# Sounds: every recipe content/sounds/<name>.json becomes ${PIMZEL_ASSETS}/sounds/<name>.wav,
# synthesised by tools/soundsynth. A sound is rebuilt when its recipe, a recipe it
# builds on ("base", through the depfile) or the synthesiser changes.
set(sound_src ${CMAKE_CURRENT_LIST_DIR}/sounds)
file(GLOB sound_recipes CONFIGURE_DEPENDS ${sound_src}/*.json)

if(CMAKE_CROSSCOMPILING)
  # The web build: the synthesiser must run here, so it is built for the host.
  include(ExternalProject)
  set(soundsynth_host_dir ${CMAKE_BINARY_DIR}/soundsynth-host)
  ExternalProject_Add(soundsynth_host
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/soundsynth
    BINARY_DIR ${soundsynth_host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
    # Its sources change with the game: its own build decides what is out of date.
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${soundsynth_host_dir}/soundsynth)
  set(soundsynth_exe ${soundsynth_host_dir}/soundsynth)
  set(soundsynth_deps soundsynth_host ${soundsynth_exe})
else()
  set(soundsynth_exe $<TARGET_FILE:soundsynth>)
  set(soundsynth_deps soundsynth)
endif()

set(sound_out ${PIMZEL_ASSETS}/sounds)
set(sound_dep_dir ${CMAKE_BINARY_DIR}/sound-deps)
file(MAKE_DIRECTORY ${sound_dep_dir})
# The web build ships OGG Vorbis instead (a tenth of the download; the game loads
# sounds/<name> as .wav or .ogg): the WAV is synthesised beside the content and
# encoded by sox at Vorbis quality 2 (about 96 kbit/s in stereo: the synthesised
# music sounds the same, and the whole game must stay within its 10 MB download).
set(sound_wav_dir ${sound_out})
if(PIMZEL_WEB)
  set(sound_wav_dir ${CMAKE_BINARY_DIR}/sound-wav)
  file(MAKE_DIRECTORY ${sound_wav_dir})
  find_program(PIMZEL_SOX sox)
  if(NOT PIMZEL_SOX)
    message(FATAL_ERROR "sox not found: install sox (tools/setup does)")
  endif()
endif()
foreach(recipe ${sound_recipes})
  get_filename_component(name ${recipe} NAME_WE)
  string(MAKE_C_IDENTIFIER ${name} dep_name)
  set(wav ${sound_wav_dir}/${name}.wav)
  set(out ${wav})
  set(encode)
  if(PIMZEL_WEB)
    set(out ${sound_out}/${name}.ogg)
    # The long music pieces go mono: on a phone's speaker nobody hears their width,
    # and they are most of the sounds' download.
    set(channels)
    if(name MATCHES "^(music_|title_song_)")
      set(channels -c 1)
    endif()
    set(encode COMMAND ${PIMZEL_SOX} ${wav} ${channels} -C 2 ${out})
  endif()
  get_filename_component(out_name ${out} NAME)
  # The WAV comes first: the depfile names it, and Ninja matches a depfile to the first output.
  set(wav_and_out ${wav} ${out})
  list(REMOVE_DUPLICATES wav_and_out)
  add_custom_command(OUTPUT ${wav_and_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${sound_out}
    COMMAND ${soundsynth_exe} ${recipe} ${wav} --depfile ${sound_dep_dir}/${dep_name}.d
    ${encode}
    DEPENDS ${recipe} ${soundsynth_deps}
    DEPFILE ${sound_dep_dir}/${dep_name}.d
    COMMENT "Synthesising sounds/${out_name}"
    VERBATIM)
  list(APPEND PIMZEL_GENERATED_ASSETS ${out})
endforeach()
