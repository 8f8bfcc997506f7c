program code;
uses sysutils,mystring,myvorlix;
var s1,s2,s3,s4,s5,s6,s7,s8,s9:string;
procedure doit(sin:string;var sout:string);
begin
sout:=replace(sin,['the'],['THEE'],true,false);
end;
begin
writeln('@TMP@/a.txt nach @TMP@/b.txt');
filefilter('@TMP@/a.txt','@TMP@/b.txt',@doit);
end.
