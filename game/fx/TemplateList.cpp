/*
 * Keeps a static table of template factories and, on awake, makes one template from each and
 * stores it in a named member, a freeze slot or the map. Storing and lookup share one resolver, so
 * both agree on where an id lives. A factory registered after awake does not reach a list that is
 * already awake.
 */
#include "game/fx/TemplateList.h"

// A function-local static, so the table exists at the first Register call even if that runs during
// the construction of other statics.
std::map<std::string, GameTemplate::Factory>& TemplateList::registry() {
    static std::map<std::string, GameTemplate::Factory> r;
    return r;
}

void TemplateList::Register(const std::string& id, GameTemplate::Factory factory) { registry()[id] = std::move(factory); }
void TemplateList::Unregister(const std::string& id) { registry().erase(id); }

void TemplateList::awake() {
    inst = this;
    for (auto& [id, f] : registry()) set(id, GameTemplate::make(id, f));
}

// A list destroyed after its successor woke must not clear the successor's pointer.
void TemplateList::onDestroy() {
    if (inst == this) inst = nullptr;
}

std::shared_ptr<GameTemplate>* TemplateList::field(const std::string& id) {
    static const std::map<std::string, std::shared_ptr<GameTemplate> TemplateList::*> fields = {
        {"tishi", &TemplateList::tishi},
        {"targetBoom", &TemplateList::targetBoom},
        {"skillBoomPerfab", &TemplateList::skillBoomPerfab},
        {"skillBoomByWallPerfab", &TemplateList::skillBoomByWallPerfab},
        {"skillTimeFlyPerfab", &TemplateList::skillTimeFlyPerfab},
        {"shooterVoxelPerfab", &TemplateList::shooterVoxelPerfab},
        {"shooterDefaultPerfab", &TemplateList::shooterDefaultPerfab},
        {"taiziPerfab", &TemplateList::taiziPerfab},
        {"bullet", &TemplateList::bullet},
        {"bullet2", &TemplateList::bullet2},
        {"boxBoom", &TemplateList::boxBoom},
        {"deadBoom", &TemplateList::deadBoom},
        {"victoryTextEffect", &TemplateList::victoryTextEffect},
        {"victoryEffect", &TemplateList::victoryEffect},
    };
    // The table holds member pointers, not addresses, so one static copy serves every instance.
    if (auto it = fields.find(id); it != fields.end()) return &(this->*(it->second));
    if (id == "freeze0") return &freeze[0];
    if (id == "freeze1") return &freeze[1];
    return nullptr;
}

void TemplateList::set(const std::string& id, std::shared_ptr<GameTemplate> tpl) {
    if (auto* f = field(id))
        *f = std::move(tpl);
    else
        named[id] = std::move(tpl);
}

// Null means either an unknown id or a member that was never set.
std::shared_ptr<GameTemplate> TemplateList::get(const std::string& id) const {
    if (auto* f = const_cast<TemplateList*>(this)->field(id)) return *f;
    auto it = named.find(id);
    return it == named.end() ? nullptr : it->second;
}
