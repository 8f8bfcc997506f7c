{ A character outside a string that starts no symbol is named whole in
  the message (not as its first byte). }
begin
  ä := 1
end.
