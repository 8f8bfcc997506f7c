total = 0
def add3(a, b, c):
    global total
    t = a + b - c
    total = (total + t) % 1000003
for i in range(1, 5000001):
    add3(i, 7, 3)
print(total)
