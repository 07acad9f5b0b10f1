// The old names of stored state fields (apart from the records, so that reading them needs no registry).
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"

namespace Torsade
{
void RegisterStateConstantRenames()
{
    RegisterFieldRename("StateConstant", "m_ID", "m_PathID");
}
} // namespace Torsade
