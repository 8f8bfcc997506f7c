// The recursive-descent parser: expressions, statements, declarations and
// type expressions. It enters declarations into the symbol table and builds
// the statement and expression tree; it evaluates nothing but set
// constructors and subrange bounds.
#pragma once

#include <string>
#include <vector>

#include "interp/lexer.h"
#include "interp/state.h"
#include "runtime/statements.h"
#include "runtime/symbols.h"

namespace tv {

// `ps`, the parser's state, is a part of the interpreter's state (state.h).

// Held while one nested expression or statement is parsed. Deeper nesting
// than the parser allows ends the compilation with "Schachtelung zu tief".
class tnesting {
public:
  tnesting();
  ~tnesting() { --ps.nesting; }
  tnesting(const tnesting &) = delete;
  tnesting &operator=(const tnesting &) = delete;
};

// Where the current symbol stands, kept to report an error there later
// (the line may have been left by then).
class tsavedposition {
public:
  tsavedposition() : line_(g_line.keptline()), where_(g_line.where), column_(g_line.scanstart) {}
  void report(M id) const;

private:
  tkeptline line_;
  tsourcepos where_;
  size_t column_;
};

// Reads the next symbol (and counts it).
void advance();
bool issym(Sym s);
bool isrelop(const char *text);

// expressions
ref<tval> expression(symset f, int bracketflag);
ref<tval> factor(symset f, int bracketflag);
ref<tval> designator(symset f);
ref<tvallist> arglist(Sym open, Sym close, int bracketflag);
ref<tvallist> funcarglist(tfuncentry *routine);
ref<tval> setconstructor();
// The items of write and writeln: expr [':' width [':' decimals]], ...
ref<tvallist> writeitems();
// The node for a missing expression.
ref<tval> nothing();

// statements
ref<tstatement> statement(symset f);
ref<tblock> blockbody(uint8_t routineflag, symset stop);
// After a statement: the next symbol must end it (`;` or one of `ends`);
// two statements without `;` between them are reported. `parsed` is false
// when the statement was not recognised (it has its report already).
void expect_statement_end(bool parsed, symset ends);

// declarations and programs
ref<tblock> program();
// The whole program text: the heading and the uses clause, then program.
ref<tblock> programtext();
bool redeclarable();
std::string declname();
std::vector<std::string> namegroup(const std::string &first);
void varsection(uint8_t local, uint8_t varparams, bool several);
void formalparameters();

// type expressions
ttyp *typeexpression();

// Skips symbols up to one of the set (or the end of the text).
void skipto(symset s);

}  // namespace tv
