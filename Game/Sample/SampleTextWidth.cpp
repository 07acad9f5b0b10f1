#include "Game/Sample/SampleTextWidth.h"

#include "ScriptAPI/Text/TextGenerator.h"

float SamplePreferredTextWidth(OrvelEngine::Font* font, System::String* text)
{
    OrvelEngine::TextGenerationSettings settings{};
    settings.font = managed::Ref<OrvelEngine::Font>(font);
    settings.color = OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    settings.lineSpacing = 1.0f;
    settings.scaleFactor = 1.0f;
    managed::Ref<OrvelEngine::TextGenerator> generator = managed::New<OrvelEngine::TextGenerator>();
    const float width = generator->GetPreferredWidth(text, settings);
    generator->Dispose();
    return width;
}
