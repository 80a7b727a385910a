#pragma once
// The yes/no pop-up. OK calls the caller's function with its parameter: an empty answer closes
// the pop-up, any other answer is shown as a warning under the message and the pop-up stays.
#include <any>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class UIYesNo : public eng::Component {
public:
    using OkFunc = std::function<std::string(const std::any& param)>;
    using NoFunc = std::function<void(const std::any& param)>;

    eng::Ref<eng::ui::Text> tTitleName, tText;
    eng::Ref<eng::ui::Button> bOkBut, bNoBut, bClosebtn;
    eng::Ref<eng::ui::Text> tOkButText, tNoButText;
    eng::Ref<eng::ui::Text> tMsg;
    OkFunc okFunc;
    NoFunc noFunc;
    std::any m_szParam;

    void OnShowMsg(const std::string& title, const std::string& message, const std::string& okText, OkFunc ok,
                   const std::string& noText, NoFunc no, std::any param = {});
    void OnWarningMsg(const std::string& text);
    void onClose();

    static void RegisterPrefab();

private:
    void bind();
    void onOk();
    void onNo();
    bool bound_ = false;
};
