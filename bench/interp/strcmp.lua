local a = string.rep('x', 100000)
local b = string.rep('x', 99999) .. 'y'
local n = 0
for i = 1, 20000 do
  if a < b then n = n + 1 end
end
print(n)
