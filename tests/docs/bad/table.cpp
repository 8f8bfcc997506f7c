// A built-in table in the form of stdlib/builtins.cpp: one row unregistered.
const tbuiltin kBuiltins[] = {
    {"alpha", false, bi_alpha},
    {"beta", false, nullptr},
};
