#include "Runtime/Rendering/GraphicsSettings.h"

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/RenderManagerConnection.h"
#include "Runtime/Shaders/Shader.h"

IMPLEMENT_OBJECT_CLASS(GraphicsSettings)
IMPLEMENT_OBJECT_SERIALIZE(GraphicsSettings)

GraphicsSettings::GraphicsSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

void GraphicsSettings::InitializeClass() { ConnectRenderManager(); }

void GraphicsSettings::CleanupClass() { DisconnectRenderManager(); }
