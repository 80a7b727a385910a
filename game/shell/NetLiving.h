#pragma once
// The player object. Its record, economy and level flow are filled in by their own steps.
class NetLiving {
public:
    // True while a level is being played.
    bool InGameing = false;
    // Set while the record loads when it begins a new calendar day.
    bool passDay = false;
};
