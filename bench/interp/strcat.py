# Inside a function: CPython appends in place to a local string that
# nothing else holds (at module level `s` is a global, and every append
# copies the whole string).
def main():
    s = ''
    for i in range(1000000):
        s = s + 'abc'
    print(len(s))
main()
