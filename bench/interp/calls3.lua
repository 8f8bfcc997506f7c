local total = 0
local function add3(a, b, c)
  local t = a + b - c
  total = (total + t) % 1000003
end
for i = 1, 5000000 do add3(i, 7, 3) end
print(total)
