#pragma once
// Transfers the serialized fields of a script instance with one of the four transfers, by running
// the class's command list of that transfer (the cached one of the class's record, or a temporary
// list when there is no record). Called by the script component's transfer after its own fields.
#include "Runtime/Mono/ScriptingTypes.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;
class RemapTransfer;
struct MonoScriptCache;

void TransferScriptInstance(BinaryReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                            MonoScriptCache* cacheRecord);
void TransferScriptInstance(BinaryWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                            MonoScriptCache* cacheRecord);
void TransferScriptInstance(TypeTreeTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                            MonoScriptCache* cacheRecord);
void TransferScriptInstance(RemapTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                            MonoScriptCache* cacheRecord);
