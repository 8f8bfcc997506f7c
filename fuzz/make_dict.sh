#!/usr/bin/env bash
# Writes fuzz/builtins.dict, the libFuzzer dictionary of the language's
# words: keywords, built-in routines, classes and methods, as they are
# registered in the sources, plus the punctuation scripts are made of.
# Run it again when built-ins are added.
set -euo pipefail
cd "$(dirname "$0")/.."
{
  echo '# Words of the language for the fuzzer (made by fuzz/make_dict.sh).'
  {
    sed -n 's/^SYM(kw_[a-z]*, "\([a-z]*\)")$/\1/p' interp/symbols.def
    sed -n 's/^ *{"\([a-z][a-z0-9]*\)", \(true\|false\),.*/\1/p' stdlib/builtins.cpp
    grep -o '{"[a-z][a-z0-9]*", bi_' pattern/startup.cpp | sed 's/{"\(.*\)", bi_/\1/'
    sed -n 's/.*addmethod("\([a-z]*\)".*/\1/p' stdlib/*.cpp runtime/*.cpp
    sed -n 's/.*declareclass("\([a-z]*\)".*/\1/p' stdlib/*.cpp runtime/*.cpp
    printf '%s\n' string integer char boolean real true false nil
  } | sort -u | sed 's/.*/"&"/'
  printf '%s\n' '":="' '".."' '"(*"' '"*)"' '"{"' '"}"' '"//"' '"\x27"' '"#13"' '"[["' '"]]"' \
    '"@"' '"^"' '"<>"' '"<="' '">="' '"+"' '"\x0d\x0a"'
  # UTF-8 (for fuzz/run.sh ... utf-8): characters of two, three and four
  # bytes, the byte-order mark, invalid bytes (a Latin-1 umlaut, a cut
  # sequence, an overlong form, an encoded surrogate), code points by number.
  printf '%s\n' '"\xc3\xa4"' '"\xc3\x9f"' '"\xe2\x82\xac"' '"\xf0\x9f\x98\x80"' '"\xef\xbb\xbf"' \
    '"\xfc"' '"\xe2\x82"' '"\xc0\xaf"' '"\xed\xa0\x80"' '"#8364"' '"$DCFC"' '"1114111"'
} >fuzz/builtins.dict
