-- readlines: counts lines and characters. usage: lua5.4 readlines.lua TEXT
local n, chars = 0, 0
for line in io.lines(arg[1]) do n = n + 1; chars = chars + #line end
print(string.format("lines=%d chars=%d", n, chars))
