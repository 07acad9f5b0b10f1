// libFuzzer target over the canvas input field's outside text: the bytes pick a content type, a character limit,
// the path and the selection ends, then give UTF-16 text that either arrives through the on-screen keyboard's
// copy-back or is pasted in place from the copy buffer. Whatever the text, the stored value keeps the limit, the
// pasted characters carry no control characters, and both selection ends stay inside the text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostTextInput.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Input/KeyboardDelegate.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/TouchScreenKeyboard.h"
#include "ScriptAPI/UI/UiInputField.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"

using namespace Orvel;

namespace
{
using managed::Ref;
using OrvelEngine::TouchScreenKeyboard;
using OrvelEngine::UI::UiInputContentType;
using OrvelEngine::UI::UiInputField;
using OrvelEngine::UI::UiInputLineType;
using System::String;

UiInputField* s_Field = nullptr;

template <class T>
T* CreateFieldFuzzObject()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void UsePlatform(int32_t code)
{
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.platformCode = code;
    host::SetDeviceProfile(profile);
}

void CheckEnds(UiInputField* field)
{
    const int32_t length = field->value != nullptr ? field->value->get_Length() : 0;
    if (field->caretAnchor < 0 || field->caretAnchor > length || field->caretFocus < 0 || field->caretFocus > length)
        std::abort();
}

void CloseKeyboard()
{
    Ref<TouchScreenKeyboard> keyboard = UiInputField::sharedKeyboard;
    if (keyboard != nullptr)
        keyboard->set_active(false);
    UiInputField::sharedKeyboard = nullptr;
    host::RunMainThreadCalls();
}

// The keyboard's text copied back into an empty field.
void CopyBack(UiInputField* field, String* typed)
{
    UsePlatform(8);
    field->value = String::New("");
    field->caretAnchor = field->caretFocus = 0;
    field->hasFocus = true;
    Ref<String> empty = String::New("");
    UiInputField::sharedKeyboard = TouchScreenKeyboard::Open(empty.Get(), field->get_keyboardKind(), false,
                                                             field->get_multiLine(), false, false, empty.Get());
    host::RunMainThreadCalls();
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->setText(typed->ToUtf8());
    field->LateUpdate();
    const int32_t limit = field->get_charLimit();
    if (limit > 0 && field->value != nullptr && field->value->get_Length() > limit)
        std::abort();
    CheckEnds(field);
}

// The text pasted in place after the first `kept` characters of it, the ends given (possibly past the end, as a
// shorter text set from code leaves them).
void Paste(UiInputField* field, String* pasted, int32_t kept, int32_t anchor, int32_t focus)
{
    UsePlatform(7);
    const int32_t before = std::min(kept, pasted->get_Length());
    field->value = pasted->Substring(0, before);
    field->caretAnchor = anchor;
    field->caretFocus = focus;
    field->hasFocus = true;
    OrvelEngine::GUIUtility::set_systemCopyBuffer(pasted);
    Ref<String> buffer = UiInputField::get_clipboard();
    field->AppendText(buffer.Get());
    const int32_t limit = field->get_charLimit();
    const int32_t length = field->value != nullptr ? field->value->get_Length() : 0;
    if (limit > 0 && length > std::max(limit, before))
        std::abort();
    // The paste adds no control character: those in the value all came with the text it held before.
    const auto controls = [](String* text, int32_t count) {
        int32_t found = 0;
        for (int32_t i = 0; i < count; ++i)
            found += text->get_Chars(i) < u' ' ? 1 : 0;
        return found;
    };
    if (controls(field->value.Get(), length) > controls(pasted, before))
        std::abort();
    // Ends given past a text from code stay until an edit; once one happened they lie inside the text.
    if (length != before)
        CheckEnds(field);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / ("input-field-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    MonoManager* manager = CreateFieldFuzzObject<MonoManager>();
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames({"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"});
    manager->FinishLoad(0);
    MonoScript* script = CreateMonoScriptForClass(UiInputField::Class());
    if (script == nullptr)
        std::abort();
    GameObject* gameObject = CreateFieldFuzzObject<GameObject>();
    Transform* transform = CreateFieldFuzzObject<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->SetActive(true);
    MonoBehaviour* behaviour = CreateFieldFuzzObject<MonoBehaviour>();
    behaviour->SetScript(script->GetInstanceID());
    gameObject->AttachComponent(*behaviour);
    s_Field = managed::As<UiInputField>(static_cast<System::Object*>(behaviour->GetInstance()));
    if (s_Field == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6)
        return 0;
    const size_t chars = (size - 6) / 2;
    std::u16string text(chars, u'\0');
    for (size_t i = 0; i < chars; ++i)
        text[i] = static_cast<char16_t>(data[6 + 2 * i] | (data[7 + 2 * i] << 8));
    try
    {
        Ref<UiInputField> field(s_Field);
        field->set_contentType(UiInputContentType(data[0] % 10));
        field->set_lineType(UiInputLineType(data[2] % 3));
        field->set_charLimit(int32_t(data[1] % 16) - 2);
        Ref<String> given = String::NewUtf16(text.data(), int32_t(text.size()));
        if ((data[2] & 0x80) == 0)
            CopyBack(field.Get(), given.Get());
        else
            Paste(field.Get(), given.Get(), data[3] % 8, data[4] % 40, data[5] % 40);
    }
    catch (const managed::ManagedException& exception)
    {
        StopOnMissingEngineCall(exception);
    }
    s_Field->hasFocus = false;
    CloseKeyboard();
    ClearCachedTextGenerators();  // the copy buffer's text-edit states measure with the GUI's cache
    EndScriptFuzzInput();
    return 0;
}
