{ In a replace loop the character before the scan position is the last
  one of the text made so far (the replacement), not the subject's: word
  boundaries after a replacement see it. }
begin
  writeln(replace('aaa', [wordstart, 'a'], '-', true));
  writeln(replace('aaa', [wordstart, 'a'], 'b', true));
  writeln(replace('a-a b', [wordend], '|', true));
  writeln(replace('x.y', ['.', wordstart], '', true));
  writeln(replace('ab.cd', [wordend, '.'], 'Z ', true))
end.
