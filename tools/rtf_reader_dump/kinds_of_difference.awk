# Tells how the two descriptions of each file named on the input differ (tools/compare-rtf-readers):
#   awk -v old=<folder> -v new=<folder> -v lists=<prefix> -f kinds_of_difference.awk <names>
# Each input line names a file described in both folders as "<name>.txt". For every kind of
# difference it prints the number of files that show it, and lists those files in
# "<prefix><kind>". The kinds: the text (more, less, or as much but other; empty in one
# reading), the look of the runs (where the text is the same: which characters have which
# font, size, bold, italic, lines, colour and style; elsewhere: the looks in use), the
# document's styles, the paragraphs' attributes, hidden text, pictures, the page, and
# readings that failed.

function read_description(path, d,    line, i, c, text, look, seq, end, last) {
  d["text"] = ""; d["styles"] = ""; d["paragraphs"] = ""; d["hidden"] = ""; d["pictures"] = ""
  d["page"] = ""; d["failed"] = ""; d["runs"] = ""; d["length"] = 0
  end = 0; last = ""
  while ((getline line < path) > 0) {
    if (line ~ /^page /) d["page"] = d["page"] line "\n"
    else if (line ~ /^(character style |paragraph style ")/) d["styles"] = d["styles"] line "\n"
    else if (line ~ /^paragraph style=/) { d["paragraphs"] = d["paragraphs"] line "\n"; end++ }
    else if (line ~ /^  text /) { d["text"] = d["text"] line "\n"; d["length"] += length(line) - 9 }
    else if (line ~ /^  hidden /) d["hidden"] = d["hidden"] line "\n"
    else if (line ~ /^  picture /) d["pictures"] = d["pictures"] line "\n"
    else if (line ~ /^reading /) d["failed"] = d["failed"] line "\n"
    else if (line ~ /^  (run|tab) /) {
      if (line ~ /^  tab /) { text = "x"; look = "tab " substr(line, 7) }
      else {
        for (i = 8; i <= length(line); i++) {
          c = substr(line, i, 1)
          if (c == "\\") i++
          else if (c == "\"") break
        }
        text = substr(line, 8, i - 8); look = substr(line, i + 2)
      }
      # Each change of look and where it starts: runs of one look one after another count as one.
      if (look != last) { d["runs"] = d["runs"] "|" end ":" look; last = look }
      end += length(text)
      seq[look] = 1
    }
  }
  close(path)
  for (look in seq) d["look " look] = 1
}

function note(kind, name) {
  count[kind]++
  print name > (lists kind)
}

{
  name = $0
  split("", a); split("", b)
  read_description(old "/" name ".txt", a)
  read_description(new "/" name ".txt", b)
  if (a["failed"] != b["failed"]) note("reading-failed", name)
  if (a["page"] != b["page"]) note("page", name)
  if (a["styles"] != b["styles"]) note("styles", name)
  if (a["paragraphs"] != b["paragraphs"]) note("paragraph-attributes", name)
  if (a["hidden"] != b["hidden"]) note("hidden-text", name)
  if (a["pictures"] != b["pictures"]) note("pictures", name)
  if (a["text"] != b["text"]) {
    if (a["length"] == 0) note("text-empty-before", name)
    else if (b["length"] == 0) note("text-empty-now", name)
    else if (b["length"] > a["length"]) note("text-more", name)
    else if (b["length"] < a["length"]) note("text-less", name)
    else note("text-other", name)
    other_looks = 0
    for (key in a) if (key ~ /^look / && !(key in b)) other_looks = 1
    for (key in b) if (key ~ /^look / && !(key in a)) other_looks = 1
    if (other_looks) note("looks-in-use", name)
  } else if (a["runs"] != b["runs"]) {
    note("look-of-runs", name)
  }
}

END {
  for (kind in count) printf "  %-22s %d\n", kind, count[kind] | "sort"
  close("sort")
}
