import sys
import threading
sys.setrecursionlimit(100000 + 1000)
threading.stack_size(1 << 29)
def down(n):
    return 0 if n == 0 else down(n - 1) + 1
def main():
    s = 0
    for i in range(10):
        s += down(100000)
    print(s)
t = threading.Thread(target=main)
t.start()
t.join()
