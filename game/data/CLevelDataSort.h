#pragma once
// Orders levels by their display key.
#include "game/data/levelXML.h"

struct CLevelDataSort {
    int Compare(const levelXML& a, const levelXML& b) const { return a.showid < b.showid ? -1 : a.showid > b.showid ? 1 : 0; }
    bool operator()(const levelXML* a, const levelXML* b) const { return Compare(*a, *b) < 0; }
};
