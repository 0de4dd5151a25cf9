#!/usr/bin/env python3
"""Copies what the build measured of each article (Purrapedia/articles.json: the
pictures' layout heights and the pages of the printed editions) into the index
links of the phone's encyclopedia (content/scenes/main/purrapedia.json), which
carry them as authored values. Run it after changing an article, from the top of
the repository:  python3 tools/purrapedia/sync_index_links.py [build dir]

The scene keeps its comments and layout: only the numbers after "height",
"heightEn", "pdfPage" and "pdfPageEn" in each link's PurrapediaDetail change
(a missing "pdfPageEn" is added after "pdfPage")."""
import json
import re
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build"
articles = json.load(open(f"{build}/assets/Purrapedia/articles.json", encoding="utf-8"))["articles"]
path = "content/scenes/main/purrapedia.json"
text = open(path, encoding="utf-8").read()

for a in articles:
    # The link's button names the article; its PurrapediaDetail follows it.
    button = re.search(r'"buttonType": "link",\s*"name": "%s"' % re.escape(a["name"]), text)
    if not button:
        sys.exit(f"{path}: no index link named \"{a['name']}\"")
    start = text.index('"type": "PurrapediaDetail"', button.end())
    end = text.index('"seeAlso"', start)
    block = text[start:end]
    for key in ("height", "heightEn", "pdfPage"):
        block, n = re.subn(r'("%s": )\d+' % key, r"\g<1>%d" % a[key], block)
        if n != 1:
            sys.exit(f"{path}: the link \"{a['name']}\" has no single \"{key}\"")
    if "pdfPageEn" not in a:
        pass
    elif '"pdfPageEn"' in block:
        block = re.sub(r'("pdfPageEn": )\d+', r"\g<1>%d" % a["pdfPageEn"], block)
    else:
        block = re.sub(r'("pdfPage": \d+,)(\s*)', r'\1\2"pdfPageEn": %d,\2' % a["pdfPageEn"], block)
    text = text[:start] + block + text[end:]

open(path, "w", encoding="utf-8").write(text)
print(f"{path}: {len(articles)} links brought up to date")
