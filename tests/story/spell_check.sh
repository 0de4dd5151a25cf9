#!/usr/bin/env bash
# Spell check of the game's texts: exports every text with the game's own tool
# (--export-texts), looks up the English row of each in the translation table,
# strips markup and placeholders and runs both languages through hunspell. The
# words the dictionaries do not know (names of the game, interjections) are in
# tests/story/words*.txt. Fails listing each unknown word with its text.
# Usage: spell_check.sh GAME SOURCE_DIR WORK_DIR
set -euo pipefail
game=$1 source=$2 work=$3
here=$source/tests/story
table=$source/content/translation_1.1.txt

for dict in de_DE en_US; do
  if ! command -v hunspell >/dev/null || [ ! -f /usr/share/hunspell/$dict.dic ]; then
    echo "hunspell with the $dict dictionary is missing: run tools/setup" >&2
    exit 1
  fi
done

rm -rf "$work"
mkdir -p "$work/data"
"$game" --headless --data "$work/data" --export-texts "$work/texts.csv" >"$work/export.log" 2>&1 || {
  echo "the text export failed:" >&2
  cat "$work/export.log" >&2
  exit 1
}

# The texts are the quoted cells of the export: phase, time,"text" and the like.
grep '"' "$work/texts.csv" | sed 's/^[^"]*"//; s/"[^"]*$//' >"$work/de.txt"
if [ ! -s "$work/de.txt" ]; then
  echo "the export holds no texts" >&2
  exit 1
fi

# The table is one run of cells split at ";", four to a row: German in the third,
# English in the fourth; line breaks in a German cell do not count.
awk 'BEGIN { RS = ";" } { cell[n++] = $0 }
     function unquote(s) { return (length(s) >= 2 && s ~ /^".*"$/) ? substr(s, 2, length(s) - 2) : s }
     END { for (i = 0; i + 3 < n; i += 4) { de = cell[i + 2]; gsub(/[\r\n]/, "", de); print unquote(de) "\t" unquote(cell[i + 3]) } }' \
  "$table" >"$work/table.tsv"
awk -F'\t' 'NR == FNR { if (!($1 in en) && $2 != "") en[$1] = $2; next }
            { t = $0; gsub(/[\r\n]/, "", t); if (t in en) print en[t]; else print "  " $0 > "'"$work/no_english.txt"'" }' \
  "$work/table.tsv" "$work/de.txt" >"$work/en.txt"

# Markup and placeholders are no words.
plain() { sed 's/<[^>]*>/ /g; s/#name#/ /g; s/#device#/ /g' "$1"; }

failed=0
if [ -s "$work/no_english.txt" ]; then
  failed=1
  echo "texts without an English row in content/translation_1.1.txt:"
  cat "$work/no_english.txt"
fi
check() {  # language dictionary text-file word-lists...
  local lang=$1 dict=$2 texts=$3
  shift 3
  cat "$@" | grep -v '^#' | grep -v '^$' >"$work/words_$lang.dic.txt"
  # hunspell's personal dictionary: one word a line.
  plain "$texts" >"$work/plain_$lang.txt"
  local bad
  bad=$(hunspell -i UTF-8 -d "$dict" -p "$work/words_$lang.dic.txt" -l <"$work/plain_$lang.txt" | sort -u)
  if [ -n "$bad" ]; then
    failed=1
    echo "unknown $lang words (fix the text, or add a word of the game to tests/story/words*.txt):"
    while IFS= read -r w; do
      echo "  $w:"
      grep -F -- "$w" "$work/plain_$lang.txt" | sed 's/^/      /' | head -3
    done <<<"$bad"
  fi
  echo "$lang: $(wc -l <"$work/plain_$lang.txt") texts checked"
}
# The encyclopedia's articles are texts of the game too: their sources, without the
# markup's marks (headings, emphasis, bullets, the illustration line).
articles() {  # language suffix
  for f in "$source"/content/purrapedia/*."$1".txt; do
    sed 's/^#\+ //; s/^- //; s/^\[illustration\]$//; s/\*//g' "$f"
  done
}
# One English throughout: American, as the articles are. Words the en_US dictionary
# still takes but only British English uses are listed in words_british.txt.
british() {
  local found
  found=$(grep -v '^#' "$here/words_british.txt" | grep -v '^$' | grep -owiF -f - "$1" | sort -u || true)
  if [ -n "$found" ]; then
    failed=1
    echo "British words in the English texts (the game's English is American):"
    while IFS= read -r w; do
      echo "  $w:"
      grep -wiF -- "$w" "$1" | sed 's/^/      /' | head -3
    done <<<"$found"
  fi
}
articles de >>"$work/de.txt"
articles en >>"$work/en.txt"
check de de_DE "$work/de.txt" "$here/words.txt" "$here/words_de.txt" "$here/words_purrapedia.txt"
check en en_US "$work/en.txt" "$here/words.txt" "$here/words_en.txt" "$here/words_purrapedia.txt"
british "$work/plain_en.txt"
exit $failed
