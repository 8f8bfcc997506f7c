// The pattern engine's part of the interpreter state: the switches a script
// sets (they stay from one command to the next at the prompt, as the other
// switches do) and what the engine keeps between calls while a program runs
// (the match states, the subject's copy, the patterns built from bracket
// lists).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tv {

struct tmatch;
struct tkeptlists;

struct tpatternswitches {
  bool anchormode = false;      // the match entry tries the start position only
  bool ignorecasemode = false;  // literals and sets ignore letter case
  bool greedydefault = true;    // for repetitions built without a flag
  int tracelevel = 0;           // 0 none, 1 short, 2 long
  std::string tracefile;        // empty: the console
};

struct tpatternpart {
  tpatternpart();
  ~tpatternpart();
  tpatternswitches switches;
  // The match states of the entries running now, one inside the other (a
  // routine called from a match may match again), reused by later matches;
  // `matchesused` of them are in use (engine.cpp).
  std::vector<std::unique_ptr<tmatch>> matches;
  size_t matchesused = 0;
  // The copy of a replace's subject that its callbacks cannot change, and
  // whether a replace holds it now (apply.cpp).
  std::string subjectcopy;
  bool subjectcopyinuse = false;
  // The patterns built from bracket lists written with literals only
  // (patargs.cpp); made on first use.
  tkeptlists *kept = nullptr;

  // Between runs: nothing in use, no pattern kept from the program before.
  void reset_run();
  // Back to the state start-up left: also the switches.
  void reset_all();
};

// Never destroyed (what it holds may be used up to the process's end, and
// the values it keeps must not outlive their allocators); `patternpart`
// refers to it.
union tpatternholder {
  tpatternholder() : part() {}
  ~tpatternholder() {}
  tpatternpart part;
};
extern tpatternholder patternholder;
inline tpatternpart &patternpart = patternholder.part;

inline tpatternswitches &psw = patternpart.switches;

}  // namespace tv
