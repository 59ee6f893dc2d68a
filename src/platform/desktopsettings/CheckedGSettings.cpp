/*
 * Wraps a GSettings object so that a missing schema, a schema without a fixed path, an unknown
 * key, a wrong type or an out-of-range value raises std::runtime_error before GLib is handed it.
 * The constructor looks up the schema once and keeps it beside the settings object. Every accessor
 * checks the key against that schema first and then goes through the settings object. apply() both
 * applies delayed changes and syncs them.
 */
#include "platform/desktopsettings/CheckedGSettings.h"

#include <gio/gio.h>

#include <stdexcept>

namespace palvina {

CheckedGSettings::CheckedGSettings(const std::string& schemaId)
    : schemaId_(schemaId)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source) {
        // Passing TRUE also searches parent sources, so schemas installed system-wide are found.
        schema_ = g_settings_schema_source_lookup(source, schemaId.c_str(), TRUE);
    }
    if (!schema_) {
        throw std::runtime_error("the settings schema " + schemaId + " is not installed");
    }
    // A relocatable schema has no place of its own; GIO would end the process without one.
    if (!g_settings_schema_get_path(schema_)) {
        // A throwing constructor means the destructor never runs, so the reference taken by the
        // lookup is released here by hand.
        g_settings_schema_unref(schema_);
        throw std::runtime_error("the settings schema " + schemaId + " has no fixed path");
    }
    // A null backend and path select the default backend and the schema's own path, which was
    // checked just above.
    settings_ = g_settings_new_full(schema_, nullptr, nullptr);
}

CheckedGSettings::~CheckedGSettings()
{
    g_object_unref(settings_);
    g_settings_schema_unref(schema_);
}

bool CheckedGSettings::hasKey(const std::string& key, const char* type) const
{
    // A null type accepts any key type; otherwise the type strings must be equal, so "b" does not
    // match a key of type "mb".
    if (!g_settings_schema_has_key(schema_, key.c_str())) {
        return false;
    }
    if (!type) {
        return true;
    }
    GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema_, key.c_str());
    const bool typeMatches = g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey),
                                                  G_VARIANT_TYPE(type));
    g_settings_schema_key_unref(schemaKey);
    return typeMatches;
}

void CheckedGSettings::requireKey(const std::string& key, const char* type) const
{
    if (!hasKey(key, type)) {
        throw std::runtime_error("the settings schema " + schemaId_ + " has no key " + key + " of type "
                                 + (type ? type : "any"));
    }
}

std::string CheckedGSettings::getString(const std::string& key) const
{
    requireKey(key, "s");
    gchar* value = g_settings_get_string(settings_, key.c_str());
    std::string result = value ? value : "";
    g_free(value);
    return result;
}

bool CheckedGSettings::getBool(const std::string& key) const
{
    requireKey(key, "b");
    return g_settings_get_boolean(settings_, key.c_str()) != FALSE;
}

bool CheckedGSettings::acceptsString(const std::string& key, const std::string& value) const
{
    // Text that is not UTF-8 is refused here, because g_variant_new_string requires valid UTF-8.
    if (!hasKey(key, "s") || !g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr)) {
        return false;
    }
    GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema_, key.c_str());
    // ref_sink takes over the floating reference, so the unref below frees the variant.
    GVariant* variant = g_variant_ref_sink(g_variant_new_string(value.c_str()));
    const bool allowed = g_settings_schema_key_range_check(schemaKey, variant);
    g_variant_unref(variant);
    g_settings_schema_key_unref(schemaKey);
    return allowed;
}

void CheckedGSettings::setString(const std::string& key, const std::string& value)
{
    requireKey(key, "s");
    if (!acceptsString(key, value)) {
        throw std::runtime_error("the value " + value + " is not one " + schemaId_ + " " + key + " takes");
    }
    // GSettings returns false when the key is not writable, for example when it is locked down.
    if (!g_settings_set_string(settings_, key.c_str(), value.c_str())) {
        throw std::runtime_error(schemaId_ + " " + key + " cannot be written");
    }
}

void CheckedGSettings::setBool(const std::string& key, bool value)
{
    requireKey(key, "b");
    if (!g_settings_set_boolean(settings_, key.c_str(), value ? TRUE : FALSE)) {
        throw std::runtime_error(schemaId_ + " " + key + " cannot be written");
    }
}

std::optional<std::string> CheckedGSettings::userValueText(const std::string& key) const
{
    requireKey(key, nullptr);
    // Null means the user never set the key and the schema default is in force, so callers can
    // tell "unset" apart from a stored value.
    GVariant* value = g_settings_get_user_value(settings_, key.c_str());
    if (!value) {
        return std::nullopt;
    }
    // FALSE prints without type annotations, giving text such as "'true::false'" or "false" that
    // setValueText parses back against the key's type.
    gchar* text = g_variant_print(value, FALSE);
    std::string result = text;
    g_free(text);
    g_variant_unref(value);
    return result;
}

void CheckedGSettings::setValueText(const std::string& key, const std::string& text)
{
    requireKey(key, nullptr);
    GSettingsSchemaKey* schemaKey = g_settings_schema_get_key(schema_, key.c_str());
    GVariant* value = g_variant_parse(g_settings_schema_key_get_value_type(schemaKey), text.c_str(), nullptr,
                                      nullptr, nullptr);
    const bool allowed = value && g_settings_schema_key_range_check(schemaKey, value);
    g_settings_schema_key_unref(schemaKey);
    if (!allowed) {
        if (value) {
            g_variant_unref(value);
        }
        throw std::runtime_error("the value " + text + " is not one " + schemaId_ + " " + key + " takes");
    }
    const bool written = g_settings_set_value(settings_, key.c_str(), value);
    g_variant_unref(value);
    if (!written) {
        throw std::runtime_error(schemaId_ + " " + key + " cannot be written");
    }
}

void CheckedGSettings::reset(const std::string& key)
{
    requireKey(key, nullptr);
    // Removes the user value, so the schema default applies again.
    g_settings_reset(settings_, key.c_str());
}

void CheckedGSettings::delay()
{
    // From here on, writes queue in this object until apply().
    g_settings_delay(settings_);
}

void CheckedGSettings::apply()
{
    g_settings_apply(settings_);
    // g_settings_sync waits until the backend has written the changes, so they persist even if the
    // process ends right after.
    g_settings_sync();
}

} // namespace palvina
