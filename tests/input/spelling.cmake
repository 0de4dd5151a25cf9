# The spell check of every text the game exports, German and English, through
# hunspell (tests/story/spell_check.sh).
add_test(NAME content.spelling
  COMMAND ${CMAKE_SOURCE_DIR}/tests/story/spell_check.sh $<TARGET_FILE:pimzel> ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/input-runs/spelling)
set_tests_properties(content.spelling PROPERTIES LABELS content
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
