var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;
procedure doit(sin:string;var sout:string);
begin
sout:=replace(sin,['.txt'],['.bak']);
end;
begin
filecopy('@TMP@/ren/','',@doit);
end.
