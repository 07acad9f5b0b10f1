#include "Game/Data/ConfigTable.h"

#include "Platform/Bcl/Exceptions.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/NumberParsing.h"
#include "Platform/Bcl/Text/StringOps.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/TextAsset.h"

using managed::Ref;
using System::String;
namespace Generic = System::Collections::Generic;

ORVEL_DEFINE_CLASS(ConfigTable, System::Object, "Assembly-CSharp.dll", "", "ConfigTable") {}

namespace
{
ConfigTable::TextSource s_ConfigTableTextSource = nullptr;

[[noreturn]] void ConfigTableFail(const std::string& message)
{
    managed::RaiseWithMessage(System::Exception::Class(), "%s", message.c_str());
}

std::string ConfigTableUtf8(const String* text)
{
    return text == nullptr ? std::string() : managed::Utf16ToUtf8(text->Chars(), static_cast<size_t>(text->get_Length()));
}

std::string ConfigTableUtf8(std::u16string_view text)
{
    return managed::Utf16ToUtf8(text.data(), text.size());
}

void ConfigTableReplace(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

void ConfigTable::SetTextSource(TextSource source)
{
    s_ConfigTableTextSource = source;
}

void ConfigTable::Ctor()
{
    idIndex = managed::New<Generic::Dictionary<int32_t, int32_t>>();
    zeroIdIsEmpty = true;
}

void ConfigTable::Ctor(String* name, bool zeroIsEmpty)
{
    idIndex = managed::New<Generic::Dictionary<int32_t, int32_t>>();
    rows = managed::New<Generic::List<Row>>();
    columnNames = managed::New<Generic::List<String>>();
    columnPositions = managed::New<Generic::List<int32_t>>();
    resourceName = name;
    zeroIdIsEmpty = zeroIsEmpty;
    LoadAndIndex();
    ParseRows();
}

void ConfigTable::ParseRows_Impl() {}

void ConfigTable::RunParseRows()
{
    ParseRows();
}

void ConfigTable::LoadAndIndex()
{
    LoadResource();
    rowCount = rows->get_Count();
    ReadColumnNames();
    BuildIdIndex();
}

void ConfigTable::LoadResource()
{
    if (String::IsNullOrEmpty(resourceName.Get()))
        ConfigTableFail("A config table needs a resource name.");
    Ref<String> path = String::Concat(String::New(kPathPrefix).Get(), resourceName.Get());
    Ref<String> text;
    if (s_ConfigTableTextSource != nullptr)
        text = s_ConfigTableTextSource(path.Get());
    else
    {
        Ref<OrvelEngine::Object> found = OrvelEngine::Resources::Load(path.Get(), managed::TypeOfClass<OrvelEngine::TextAsset>());
        Ref<OrvelEngine::TextAsset> asset = managed::As<OrvelEngine::TextAsset>(found.Get());
        if (OrvelEngine::Object::op_Implicit(asset.Get()))
            text = asset->get_text();
    }
    if (text == nullptr)
        ConfigTableFail("Config table resource not found: " + ConfigTableUtf8(resourceName.Get()) + ".");
    SplitIntoLines(text.Get());
}

void ConfigTable::SplitIntoLines(String* text)
{
    // Lines end at CR LF, LF or CR; a plain scan does what a line-break pattern would, without one.
    const std::u16string_view whole = text->View();
    std::u16string held;
    bool holding = false;
    int32_t heldQuotes = 0;  // counted as lines join, not again over the whole joined text
    for (size_t start = 0; start <= whole.size();)
    {
        const size_t end = whole.find_first_of(u"\r\n", start);
        const size_t stop = end == std::u16string_view::npos ? whole.size() : end;
        const std::u16string_view line = whole.substr(start, stop - start);
        start = end == std::u16string_view::npos ? whole.size() + 1
                                                 : end + (whole[end] == u'\r' && end + 1 < whole.size() && whole[end + 1] == u'\n' ? 2 : 1);
        HasOddQuoteCount(line);
        const int32_t quotes = heldQuotes + quoteCount;
        if (holding)
        {
            held += u"\n";
            held += line;
        }
        if (quotes % 2 != 0)
        {
            if (!holding)
                held.assign(line);
            holding = true;
            heldQuotes = quotes;
            managed::LogRuntimeMessage(managed::kLogInfo, "Config table line continues on the next line: %s",
                                       ConfigTableUtf8(resourceName.Get()).c_str());
            continue;
        }
        if (holding)
            ParseLine(held);
        else
            ParseLine(line);
        holding = false;
        held.clear();
        heldQuotes = 0;
    }
    if (holding)
        ConfigTableFail("Config table text ends inside a quoted cell: " + ConfigTableUtf8(resourceName.Get()) + ".");
}

void ConfigTable::ParseLine(std::u16string_view text)
{
    std::u16string line(text);
    ConfigTableReplace(line, kCommaEscape, kPlaceholder);
    const size_t firstComma = line.find(u',');
    if (firstComma == 0 || line.empty())
        return;

    Ref<Row> cells = managed::New<Row>();
    bool open = false;
    std::u16string cellText;
    size_t start = 0;
    while (true)
    {
        const size_t comma = line.find(u',', start);
        const std::u16string_view piece =
            std::u16string_view(line).substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
        if (open)
        {
            cellText += u",";
            cellText += piece;
            if (HasOddTrailingQuotes(piece))
            {
                // An escaped comma is a comma here too, not the placeholder left in the text.
                std::u16string whole(UnquoteText(cellText)->View());
                ConfigTableReplace(whole, kPlaceholder, u",");
                cells->Add(String::NewUtf16(whole.data(), static_cast<int32_t>(whole.size())));
                open = false;
            }
        }
        else if (!HasOddLeadingQuotes(piece) ||
                 (HasOddTrailingQuotes(piece) && piece.size() >= 3 && !HasOddQuoteCount(piece)))
        {
            std::u16string whole(UnquoteText(piece)->View());
            ConfigTableReplace(whole, kPlaceholder, u",");
            cells->Add(String::NewUtf16(whole.data(), static_cast<int32_t>(whole.size())));
        }
        else
        {
            open = true;
            cellText.assign(piece);
        }
        if (comma == std::u16string::npos)
            break;
        start = comma + 1;
    }
    if (open)
        ConfigTableFail("Config table line ends inside a quoted cell in " + ConfigTableUtf8(resourceName.Get()) + ".");
    rows->Add(cells);
}

Ref<String> ConfigTable::UnquoteCell(String* cell)
{
    managed::NullCheck(cell);
    return UnquoteText(cell->View());
}

Ref<String> ConfigTable::UnquoteText(std::u16string_view cell)
{
    if (cell.empty())
        return String::Empty();
    size_t first = 0;
    size_t last = cell.size();
    while (first < last && bcl::IsWhiteSpace(cell[first]))
        ++first;
    while (last > first && bcl::IsWhiteSpace(cell[last - 1]))
        --last;
    const std::u16string_view trimmed = cell.substr(first, last - first);
    if (HasOddLeadingQuotes(trimmed))
    {
        if (!HasOddTrailingQuotes(trimmed))
            ConfigTableFail("Config table cell has unbalanced quotes: " + ConfigTableUtf8(trimmed));
    }
    else if (trimmed.size() < 3 || trimmed.front() != u'"')
        return String::NewUtf16(trimmed.data(), static_cast<int32_t>(trimmed.size()));
    std::u16string inner(trimmed.substr(1, trimmed.size() >= 2 ? trimmed.size() - 2 : 0));
    ConfigTableReplace(inner, u"\"\"", u"\"");
    return String::NewUtf16(inner.data(), static_cast<int32_t>(inner.size()));
}

bool ConfigTable::HasOddQuoteCount(std::u16string_view text)
{
    int32_t count = 0;
    for (char16_t c : text)
        count += c == u'"' ? 1 : 0;
    quoteCount = count;
    return count % 2 != 0;
}

bool ConfigTable::HasOddLeadingQuotes(std::u16string_view text)
{
    int32_t count = 0;
    while (static_cast<size_t>(count) < text.size() && text[static_cast<size_t>(count)] == u'"')
        ++count;
    quoteCount = count;
    return count % 2 != 0;
}

bool ConfigTable::HasOddTrailingQuotes(std::u16string_view text)
{
    int32_t count = 0;
    while (static_cast<size_t>(count) < text.size() && text[text.size() - 1 - static_cast<size_t>(count)] == u'"')
        ++count;
    quoteCount = count;
    return count % 2 != 0;
}

void ConfigTable::ReadColumnNames()
{
    Ref<Row> header = rows->get_Item(1);
    for (int32_t i = 0; i < header->get_Count(); ++i)
    {
        Ref<String> name = header->get_Item(i);
        if (name->get_Length() == 0)
            continue;
        if (FirstColumnIndex(name.Get()) >= 0)
            managed::LogRuntimeMessage(managed::kLogError,
                                       "Config table %s repeats the column name %s at position %d after %d names.",
                                       ConfigTableUtf8(resourceName.Get()).c_str(), ConfigTableUtf8(name.Get()).c_str(), i,
                                       columnNames->get_Count());
        columnNames->Add(name);
        columnPositions->Add(i);
    }
}

void ConfigTable::BuildIdIndex()
{
    for (int32_t i = 2; i < rows->get_Count(); ++i)
    {
        Ref<Row> row = rows->get_Item(i);
        Ref<String> first = row->get_Item(0);
        idIndex->Add(bcl::ParseInt32(first.Get()), i);
    }
}

int32_t ConfigTable::FirstColumnIndex(String* columnName)
{
    for (int32_t i = 0; i < columnNames->get_Count(); ++i)
        if (String::Equals(columnNames->get_Item(i).Get(), columnName))
            return i;
    return -1;
}

Ref<String> ConfigTable::GetCell(int32_t id, String* columnName)
{
    if (id == 0 && zeroIdIsEmpty)
        return String::Empty();
    int32_t rowIndex = -1;
    if (!idIndex->TryGetValue(id, rowIndex) || rowIndex < 0)
    {
        managed::LogRuntimeMessage(managed::kLogWarning, "Config table has no row with id %d in %s.", id,
                                   ConfigTableUtf8(resourceName.Get()).c_str());
        return String::Empty();
    }
    Ref<Row> row = rows->get_Item(rowIndex);
    const int32_t position = columnPositions->get_Item(FirstColumnIndex(columnName));
    return row->get_Item(position);
}

Ref<String> ConfigTable::GetCellAt(int32_t row, int32_t column)
{
    if (row <= 0)
        ConfigTableFail("Config table row index must be positive.");
    if (row >= rowCount)
        ConfigTableFail("Config table row index is beyond the last row.");
    if (column < 0)
        ConfigTableFail("Config table column index must not be negative.");
    if (column > ColumnCount())
        ConfigTableFail("Config table column index is beyond the last column.");
    Ref<Row> cells = rows->get_Item(row);
    if (cells->get_Count() <= column)
        return String::Empty();
    return cells->get_Item(column);
}

int32_t ConfigTable::ColumnCount()
{
    return columnNames->get_Count();
}

int32_t ConfigTable::ColumnPosition(String* columnName)
{
    const int32_t index = FirstColumnIndex(columnName);
    if (index >= 0)
        return columnPositions->get_Item(index);
    managed::LogRuntimeMessage(managed::kLogWarning, "Config table %s has no column %s.",
                               ConfigTableUtf8(resourceName.Get()).c_str(), ConfigTableUtf8(columnName).c_str());
    return -1;
}

Ref<Generic::List<ConfigTable::Row>> ConfigTable::FindRows(String* columnName, String* value)
{
    const int32_t position = ColumnPosition(columnName);
    if (position < 0)
        ConfigTableFail("Config table column not found: " + ConfigTableUtf8(columnName) + ".");
    Ref<Generic::List<Row>> found = managed::New<Generic::List<Row>>();
    for (int32_t i = 2; i < rows->get_Count(); ++i)
    {
        Ref<Row> row = rows->get_Item(i);
        if (String::Equals(row->get_Item(position).Get(), value))
            found->Add(row);
    }
    return found;
}

int32_t ConfigTable::ReadInt(int32_t id, String* columnName)
{
    Ref<String> cell = GetCell(id, columnName);
    return cell->get_Length() == 0 ? 0 : bcl::ParseInt32(cell.Get());
}

float ConfigTable::ReadFloat(int32_t id, String* columnName)
{
    Ref<String> cell = GetCell(id, columnName);
    return cell->get_Length() == 0 ? 0.0f : static_cast<float>(bcl::ParseDouble(cell.Get()));
}

float ConfigTable::ReadFloatExact(int32_t id, String* columnName)
{
    Ref<String> cell = GetCell(id, columnName);
    return cell->get_Length() == 0 ? 0.0f : bcl::ParseSingle(cell.Get());
}

uint8_t ConfigTable::ReadByte(int32_t id, String* columnName)
{
    Ref<String> cell = GetCell(id, columnName);
    return cell->get_Length() == 0 ? 0 : bcl::ParseByte(cell.Get());
}

Ref<String> ConfigTable::ReadString(String* idText, String* columnName)
{
    if (String::IsNullOrEmpty(idText) || String::IsNullOrEmpty(columnName))
        return String::Empty();
    return GetCell(bcl::ParseInt32(idText), columnName);
}
