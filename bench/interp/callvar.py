n = [0]
def bump(x):
    x[0] = x[0] + 1
for i in range(5000000):
    bump(n)
print(n[0])
