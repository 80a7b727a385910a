#include "game/shell/gameRoot.h"

// The save path; the record and its file format are filled in with the player record.
void gameRoot::saveData() {}
void gameRoot::newUserData() { userDataText.clear(); }
void gameRoot::readuserdata(const std::string& txt) { userDataText = txt; }
