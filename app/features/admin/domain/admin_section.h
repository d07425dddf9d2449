#pragma once

#include <QString>
#include <array>

namespace dorvane::app {

// The four parts of the console, in the order the sidebar lists them.
enum class AdminSection { overview, organizations, analytics, audit };

inline constexpr std::array<AdminSection, 4> kAdminSections = {
    AdminSection::overview, AdminSection::organizations, AdminSection::analytics,
    AdminSection::audit};

// The section's title (sidebar, header, menu), its one-line subtitle under
// the header's title, and the name of its icon in the icon font.
QString adminSectionTitle(AdminSection section);
QString adminSectionSubtitle(AdminSection section);
QString adminSectionIcon(AdminSection section);

}  // namespace dorvane::app
