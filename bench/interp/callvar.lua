-- Lua has no variable parameters: a one-field table passed by reference.
local n = {0}
local function bump(x) x[1] = x[1] + 1 end
for i = 1, 5000000 do bump(n) end
print(n[1])
