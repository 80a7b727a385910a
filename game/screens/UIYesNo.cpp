/*
 * Shows a question with up to two answers and passes the player's choice to the caller's
 * functions. OnShowMsg stores those functions with their parameter, sets out the buttons and opens
 * the pop-up through ScreenPop; onOk and onNo later use what was stored, so each new question
 * replaces the one before.
 */
#include "game/screens/UIYesNo.h"

#include "engine/ui/Prefab.h"
#include "game/screens/ScreenPop.h"

namespace {

using eng::ui::partOf;

}  // namespace

void UIYesNo::bind() {
    // Every public entry calls bind, and the flag keeps the listeners from being added twice.
    if (bound_) return;
    bound_ = true;
    eng::GameObject* root = gameObject();
    tTitleName = partOf<eng::ui::Text>(root, "tTitleName");
    tText = partOf<eng::ui::Text>(root, "tText");
    bOkBut = partOf<eng::ui::Button>(root, "bOkBut");
    tOkButText = partOf<eng::ui::Text>(root, "tOkButText");
    bNoBut = partOf<eng::ui::Button>(root, "bNoBut");
    tNoButText = partOf<eng::ui::Text>(root, "tNoButText");
    bClosebtn = partOf<eng::ui::Button>(root, "bClosebtn");
    tMsg = partOf<eng::ui::Text>(root, "tMsg");
    if (bOkBut) bOkBut->addListener([this] { onOk(); });
    if (bNoBut) bNoBut->addListener([this] { onNo(); });
    // Closing is saying no: a caller waiting for the answer hears it.
    if (bClosebtn) bClosebtn->addListener([this] { onNo(); });
}

void UIYesNo::OnShowMsg(const std::string& title, const std::string& message, const std::string& okText, OkFunc ok,
                        const std::string& noText, NoFunc no, std::any param) {
    bind();
    if (tTitleName) tTitleName->setText(title);
    if (tText) tText->setText(message);
    if (tOkButText) tOkButText->setText(okText);
    if (tNoButText) tNoButText->setText(noText);
    okFunc = std::move(ok);
    noFunc = std::move(no);
    m_szParam = std::move(param);
    if (tMsg) tMsg->setText("");

    // An empty label hides its button; with both empty, only the close button can answer.
    bool showOk = !okText.empty(), showNo = !noText.empty();
    if (bOkBut) bOkBut->gameObject()->setActive(showOk);
    if (bNoBut) bNoBut->gameObject()->setActive(showNo);
    auto placeX = [](eng::ui::Button* b, float x) {
        if (!b) return;
        auto* rt = eng::ui::RectTransform::of(b->gameObject());
        if (rt) rt->setAnchoredPosition({x, rt->anchoredPosition().y});
    };
    // A pair stands 205 to either side of the centre and a single button at 0. The place is set on
    // each showing because an earlier question may have moved it.
    if (showOk && showNo) {
        placeX(bOkBut.get(), 205.0f);
        placeX(bNoBut.get(), -205.0f);
    } else if (showOk) {
        placeX(bOkBut.get(), 0.0f);
    } else if (showNo) {
        placeX(bNoBut.get(), 0.0f);
    }
    ScreenPop::open(gameObject(), eng::ui::findPart(gameObject(), "body"));
}

void UIYesNo::OnWarningMsg(const std::string& text) {
    bind();
    if (tMsg) tMsg->setText(text);
}

void UIYesNo::onOk() {
    // With no function given, OK does nothing and the pop-up stays open.
    if (!okFunc) return;
    // The function may reopen the pop-up with new functions; keep ours alive for the call.
    OkFunc f = okFunc;
    std::string answer = f(m_szParam);
    if (answer.empty()) onClose();
    else OnWarningMsg(answer);
}

void UIYesNo::onNo() {
    // Copies are taken and the pop-up closed before the call, so a function that asks a new
    // question here is not closed again afterwards.
    NoFunc f = noFunc;
    std::any p = m_szParam;
    onClose();
    if (f) f(p);
}

void UIYesNo::onClose() {
    bind();
    if (tMsg) tMsg->setText("");
    ScreenPop::close(gameObject(), eng::ui::findPart(gameObject(), "body"));
}

void UIYesNo::RegisterPrefab() {
    eng::ui::Prefab::registerComponent("UIYesNo", [](eng::GameObject* go, const eng::ui::Json&, eng::ui::PrefabContext&) {
        go->addComponent<UIYesNo>();
    });
}
