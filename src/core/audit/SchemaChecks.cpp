// Checks of the schema.org types a page states: JSON-LD blocks (their context,
// type names and the properties search engines require), Microdata and RDFa types.

#include "audit/Checks.h"
#include "audit/SchemaVocabulary.h"

#include <nlohmann/json.hpp>

#include <map>

namespace keyloom::audit {

namespace {

using json = nlohmann::ordered_json; // members in the page's order, for the places of the types

bool namesSchemaOrg(const json& context)
{
    if (context.is_string())
        return context.get<std::string>().find("schema.org") != std::string::npos;
    if (context.is_array())
        return std::any_of(context.begin(), context.end(), [](const json& part) { return namesSchemaOrg(part); });
    if (context.is_object())
        return context.contains("@vocab") && namesSchemaOrg(context["@vocab"]);
    return false;
}

// Null, a blank string, an empty array and an empty object count as missing, as if the property
// were not written. Numbers and booleans are always values, so "price": 0 and false pass.
bool hasValue(const json& object, const std::string& property)
{
    const auto found = object.find(property);
    if (found == object.end() || found->is_null())
        return false;
    if (found->is_string())
        return found->get<std::string>().find_first_not_of(" \t\r\n") != std::string::npos;
    return !(found->is_array() || found->is_object()) || !found->empty();
}

// "offers, review or aggregateRating"
std::string alternativesText(const std::vector<std::string>& alternatives)
{
    std::string text;
    // The last separator is " or ", the ones before it ", ". A single name comes out bare, two
    // give "a or b".
    for (std::size_t i = 0; i < alternatives.size(); ++i)
        text += (i == 0 ? "" : i + 1 == alternatives.size() ? " or " : ", ") + alternatives[i];
    return text;
}

// A node that only points at one described elsewhere: {"@type": ..., "@id": ...}.
bool isReference(const json& object)
{
    for (const auto& [key, value] : object.items())
        if (key != "@type" && key != "@id")
            return false;
    // A node with @type alone is no reference, so its required properties are still checked.
    return object.contains("@id");
}

// Suggests the nearest type name for the first unknown names of a page only, so
// a page of many thousands of them is still audited at once.
class UnknownTypeReporter {
public:
    explicit UnknownTypeReporter(FindingSink& sink) : m_sink(sink) {}

    void report(std::size_t offset, const std::string& what, const std::string& written, const std::string& name)
    {
        // Empty answers are kept as well, so a repeated name costs one search of the type table.
        // Once 64 names are held, a new one is still reported, just without a suggestion.
        auto known = m_nearest.find(name);
        if (known == m_nearest.end() && m_nearest.size() < 64)
            known = m_nearest.emplace(name, nearestSchemaType(name)).first;
        const std::string nearest = known == m_nearest.end() ? std::string() : known->second;
        m_sink.add("jsonld-type-unknown", offset,
                   "The " + what + " " + quoteText(written) + " is not a schema.org type" +
                       (nearest.empty() ? "" : "; did you mean " + quoteText(nearest) + "?"),
                   nearest.empty() ? "Use a type of schema.org's vocabulary (https://schema.org/docs/full.html)."
                                   : "Write \"" + nearest + "\"; search engines skip types they do not know.");
    }

private:
    FindingSink& m_sink;
    std::map<std::string, std::string> m_nearest;
};

// Checks one JSON-LD block. It keeps references and a view, so the script, content, sink and
// reporter must outlive it. The search position is never reset, so each block needs its own
// checker.
class BlockChecker {
public:
    BlockChecker(const ScriptFact& script, std::string_view content, FindingSink& sink, UnknownTypeReporter& unknown)
        : m_script(script), m_content(content), m_sink(sink), m_unknown(unknown)
    {
    }

    void check(const json& document)
    {
        const std::vector<const json*> tops = topNodes(document);
        // Gathered over all top nodes, so a block with several nodes lacking a context gets one
        // finding.
        bool contextMissing = false;
        for (const json* top : tops) {
            const auto context = top->find("@context");
            contextMissing = contextMissing || context == top->end();
            // Without a context, bare names are still taken as schema.org's, so the types get
            // checked besides the finding below. A context naming another vocabulary leaves just
            // the names with a schema.org prefix to check.
            const bool schema = context == top->end() || namesSchemaOrg(*context);
            walk(*top, schema, 0);
        }
        if (contextMissing)
            m_sink.add("jsonld-context-missing", m_script.offset, "A JSON-LD block without @context",
                       "Add \"@context\": \"https://schema.org\" so the types are read as schema.org's.");
    }

private:
    // The pointers lead into the document, which must stay alive and unchanged while they are
    // used. Scalars and arrays nested in the top array are dropped.
    static std::vector<const json*> topNodes(const json& document)
    {
        std::vector<const json*> tops;
        if (document.is_object())
            tops.push_back(&document);
        else if (document.is_array())
            for (const json& item : document)
                if (item.is_object())
                    tops.push_back(&item);
        return tops;
    }

    // The schema flag settled at the top node holds for everything below it. @context members are
    // skipped, so their term definitions are not taken for nodes.
    void walk(const json& value, bool schema, int depth)
    {
        // Arrays and objects each use up a level. The limit bounds the recursion, so extreme
        // nesting cannot exhaust the stack; whatever lies deeper goes unchecked.
        if (depth > 64)
            return;
        if (value.is_array()) {
            for (const json& item : value)
                walk(item, schema, depth + 1);
            return;
        }
        if (!value.is_object())
            return;
        // Done before the members are walked, so an object's own types are looked up in the text
        // ahead of those nested in it. With an array of types, the object must satisfy each one.
        if (const auto type = value.find("@type"); type != value.end()) {
            if (type->is_string())
                checkType(value, type->get<std::string>(), schema);
            else if (type->is_array())
                for (const json& each : *type)
                    if (each.is_string())
                        checkType(value, each.get<std::string>(), schema);
        }
        for (const auto& [key, member] : value.items())
            if (key != "@context")
                walk(member, schema, depth + 1);
    }

    void checkType(const json& object, const std::string& written, bool schema)
    {
        const std::string name = schemaTypeName(written, schema);
        if (name.empty())
            return;
        // Looked up even for a reference, which may yield no finding: the search must move past
        // this occurrence, or a later node of the same type would be placed here.
        const std::size_t offset = offsetOf(written);
        if (!isSchemaType(name)) {
            m_unknown.report(offset, "@type", written, name);
            return;
        }
        if (isReference(object))
            return;
        std::string missing;
        // Each group needs one property with a value. With the groups {name} and {offers, review}
        // both unmet, the text reads "name; offers or review", in a single finding for the type.
        for (const std::vector<std::string>& alternatives : requiredProperties(name))
            if (std::none_of(alternatives.begin(), alternatives.end(),
                             [&](const std::string& property) { return hasValue(object, property); }))
                missing += (missing.empty() ? "" : "; ") + alternativesText(alternatives);
        if (!missing.empty())
            m_sink.add("jsonld-required-missing", offset, "The " + name + " has no " + missing,
                       "Add them: search engines show no rich result for a " + name + " without them.");
    }

    // The place of the type's text in the block, searched onwards from the type
    // before (items are walked in the page's order), else the block's.
    std::size_t offsetOf(const std::string& written)
    {
        // The quotes keep "Product" from matching inside "ProductGroup". A type written with JSON
        // escapes, such as "https:\/\/schema.org\/Product", differs from its parsed text and falls
        // back to the block's place.
        const std::size_t at = m_content.find("\"" + written + "\"", m_searchFrom);
        if (at == std::string_view::npos)
            return m_script.offset;
        // For "Product" found at 10 the next search starts at 19, after the closing quote, and the
        // place returned is that of the P at 11.
        m_searchFrom = at + written.size() + 2;
        return m_script.contentOffset + at + 1;
    }

    const ScriptFact& m_script;
    std::string_view m_content;
    FindingSink& m_sink;
    UnknownTypeReporter& m_unknown;
    // An index into m_content, not the page. It only moves forward and stays put when a lookup
    // fails.
    std::size_t m_searchFrom = 0;
};

} // namespace

void checkSchemaOrgBlock(const ScriptFact& script, std::string_view content, FindingSink& sink)
{
    // The last argument turns exceptions off: malformed JSON gives a discarded value, and the
    // block is left without findings from here.
    const json document = json::parse(content, nullptr, false);
    if (document.is_discarded())
        return;
    UnknownTypeReporter unknown(sink);
    BlockChecker(script, content, sink, unknown).check(document);
}

void checkMarkupTypes(const PageFacts& facts, FindingSink& sink)
{
    // One reporter serves all the markup types, so the bound on suggestions covers them together.
    // Only the names are checked here, not required properties.
    UnknownTypeReporter unknown(sink);
    for (const TypeFact& type : facts.markupTypes)
        if (!isSchemaType(type.name))
            unknown.report(type.offset, std::string(type.attribute), type.written, type.name);
}

} // namespace keyloom::audit
