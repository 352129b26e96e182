#pragma once
// What the main form holds and decides without a toolkit: the program
// record it registers when it is created, what its first activation reads
// from the store (the support e-mail address, the maker's homepage and the
// popup menu's two choices), and the rules of those choices: "Schuilnamen
// gebruiken" is usable only while "Grondig anonimiseren" is checked, each
// click is kept in the program record at once, and together they are the
// options of a run. Each window shows the choices in its own menu.

#include <string>

#include "RunInterfaces.h"
#include "StoreBudget.h"

class TQuillmaskState {
 public:
  // FormCreate: registers the program information in the store.
  void Register();

  // FormActivate: true at the first activation only, which reads the
  // addresses and the choices from the store; the form then also lays out
  // its status bar and takes the file named at its start. Coming back from
  // a modal window, a message box or another program is no new activation,
  // and changes nothing.
  bool Activate();

  // The program's support e-mail address and the maker's homepage as the
  // first activation read them; empty until then.
  const std::string& MailAddress() const { return mailAddress_; }
  const std::string& HomepageAddress() const { return homepageAddress_; }

  // "Grondig anonimiseren" is checked.
  bool Thorough() const { return thorough_; }
  // "Schuilnamen gebruiken" is checked; it keeps its check while greyed.
  bool Pseudonyms() const { return pseudonyms_; }
  // "Schuilnamen gebruiken" is usable: while thorough runs are on.
  bool PseudonymsEnabled() const { return thorough_; }

  // A click on "Grondig anonimiseren": checks or unchecks it, and keeps that
  // in the store.
  void ChooseThorough();
  // A click on "Schuilnamen gebruiken": the same while it is usable; one
  // that comes while it is greyed changes nothing.
  void ChoosePseudonyms();

  // The run the choices ask for, made in year: pseudonyms only in a
  // thorough run.
  TRunOptions RunOptions(int year) const;

 private:
  // The registration and the reads of the first activation share it, so
  // that a locked store delays the start by one budget at most.
  TStoreBudget startUpStoreBudget_;
  bool activated_ = false;
  std::string mailAddress_;
  std::string homepageAddress_;
  bool thorough_ = false;
  bool pseudonyms_ = false;
};
