/*
 * Reads the reply of a preview or check into `PreviewEnvelope`, which mirrors the JSON, and copies
 * it into the `MappingPreview` that callers use.
 */
#include "records/mapping/MappingPreview.h"

namespace pindrel {

MappingPreview PreviewEnvelope::preview() const
{
    // Absent notes become an empty list here, so only the envelope can still tell the two apart.
    return MappingPreview{mapping, summary, engineNotes.value_or(std::vector<TypeFinding>{})};
}

PreviewEnvelope PreviewEnvelope::fromJson(const json::Object& o)
{
    PreviewEnvelope e;
    e.mapping = o.req<Mapping>("mapping");
    e.summary = o.req<MappingSummary>("summary");
    e.engineNotes = o.opt<std::vector<TypeFinding>>("engine_notes");
    return e;
}

json::Json PreviewEnvelope::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "mapping", mapping);
    json::put(o, "summary", summary);
    json::put(o, "engine_notes", engineNotes);
    return o;
}

} // namespace pindrel
