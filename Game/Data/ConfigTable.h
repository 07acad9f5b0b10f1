#pragma once
// ConfigTable: one comma-separated text resource as a queryable table. Row 0 is unread, row 1 names
// the columns, rows 2 on are data rows indexed by the integer in their first cell. Derived tables
// build their own records in ParseRows. Built once on the main thread, then only read.
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

class ConfigTable : public System::Object
{
    ORVEL_CLASS(ConfigTable)
public:
    using Row = System::Collections::Generic::List<System::String>;

    ORVEL_DECLARE_FIELD(rows, managed::Ref<System::Collections::Generic::List<Row>>);
    ORVEL_DECLARE_FIELD(idIndex, managed::Ref<System::Collections::Generic::Dictionary<int32_t, int32_t>>);
    ORVEL_DECLARE_FIELD(resourceName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(rowCount, int32_t);
    ORVEL_DECLARE_FIELD(columnNames, managed::Ref<System::Collections::Generic::List<System::String>>);
    ORVEL_DECLARE_FIELD(columnPositions, managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(quoteCount, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD(zeroIdIsEmpty, bool);

    // An empty table: the id index only.
    void Ctor();
    ORVEL_EXPOSE_CONSTRUCTOR();
    // Loads "Tables/<resourceName>" as a text asset, parses and indexes it, then ParseRows. Every
    // failure raises out of here.
    void Ctor(System::String* resourceName, bool zeroIdIsEmpty);
    ORVEL_EXPOSE_CONSTRUCTOR(System::String*, bool);

    ORVEL_DECLARE_VIRTUAL(ParseRows, void());
    ORVEL_DECLARE_METHOD(RunParseRows, void());

    // Empty for id 0 (when zeroIdIsEmpty) and, with a warning, for an id not in the table.
    ORVEL_DECLARE_METHOD(GetCell, managed::Ref<System::String>(int32_t id, System::String* columnName));
    ORVEL_DECLARE_METHOD(GetCellAt, managed::Ref<System::String>(int32_t row, int32_t column));
    ORVEL_DECLARE_METHOD(ColumnCount, int32_t());
    ORVEL_DECLARE_METHOD(ColumnPosition, int32_t(System::String* columnName));
    ORVEL_DECLARE_METHOD(FindRows, managed::Ref<System::Collections::Generic::List<Row>>(System::String* columnName,
                                                                                          System::String* value));
    ORVEL_DECLARE_METHOD(UnquoteCell, managed::Ref<System::String>(System::String* cell));

    // Typed readers: an empty cell is 0; numbers are read with invariant symbols whatever the
    // device's culture, so the same tables give the same values everywhere.
    ORVEL_DECLARE_METHOD(ReadInt, int32_t(int32_t id, System::String* columnName));
    ORVEL_DECLARE_METHOD(ReadFloat, float(int32_t id, System::String* columnName));        // double, narrowed
    ORVEL_DECLARE_METHOD(ReadFloatExact, float(int32_t id, System::String* columnName));   // float, overflow raises
    ORVEL_DECLARE_METHOD(ReadByte, uint8_t(int32_t id, System::String* columnName));
    ORVEL_DECLARE_METHOD(ReadString, managed::Ref<System::String>(System::String* idText, System::String* columnName));

    // Where the table text comes from: null (the default) is the engine's resource loader. Tests
    // give inline fixtures through it; the function returns null for a missing resource.
    using TextSource = managed::Ref<System::String> (*)(System::String* path);
    static void SetTextSource(TextSource source);

    // The resource path prefix and the texts of the format.
    static constexpr const char* kPathPrefix = "Tables/";
    static constexpr std::u16string_view kCommaEscape = u"\\,";
    static constexpr std::u16string_view kPlaceholder = u"\u0001";

private:
    void LoadAndIndex();
    void LoadResource();
    void SplitIntoLines(System::String* text);
    void ParseLine(std::u16string_view line);
    void ReadColumnNames();
    void BuildIdIndex();
    managed::Ref<System::String> UnquoteText(std::u16string_view cell);
    bool HasOddQuoteCount(std::u16string_view text);
    bool HasOddLeadingQuotes(std::u16string_view text);
    bool HasOddTrailingQuotes(std::u16string_view text);
    int32_t FirstColumnIndex(System::String* columnName);
};
