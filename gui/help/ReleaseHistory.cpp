/*
 * Holds the text of the release notes as two constant lists, one for features and one for bug
 * fixes. CWhatsNew prints them in the order given here and takes the layout of each line from its
 * own characters, so leading blanks and a closing colon act as markup.
 */
#include "gui/help/ReleaseHistory.h"

const QList<QStringList> &FeatureReleases()
{
    // Built on the first call and then shared, so the returned reference stays valid while the
    // program runs. In the first entry "Frisa:" opens a section, "  Pre-Process:" a part of it,
    // and the four-blank line below is an item; an item text that ended in a colon would turn into
    // a heading. A new release goes at the front, its title as the first string.
    static const QList<QStringList> releases = {
        {"0.1 (2026-12-27)",
         "Preferences Updates:",
         "  Themes Light, Dark, Combinear and Medize under Display.",
         "  Memory limit in gigabytes with the memory read-outs and Clear Memory.",
         "All Modules:",
         "  The main window with its menus, nine toolbars, recent files and saved layout.",
         "  New Simulation... and Analyze... list every module that offers them.",
         "Frisa:",
         "  Pre-Process:",
         "    Zones, bodies and boundary conditions edited in their docks.",
         "  Post-Process:",
         "    Force files read back with the run.",
         "PLOT3D:",
         "  Pre-Process:",
         "    Multi-block grids with their name files.",
         "  Post-Process:",
         "    Coordinate surfaces and iso-surfaces over the blocks.",
         "Unstructured Modules (Kelvo and Tarno):",
         "  Pre-Process:",
         "    Boundary conditions by face group.",
         "  Post-Process:",
         "    CGNS result series over time.",
         "Kelvo:",
         "  Pre-Process:",
         "    Structural points and log items.",
         "  Post-Process:",
         "    Echo files read back with the results.",
         "Tarno:",
         "  Pre-Process:",
         "    Materials and thermal boundary conditions.",
         "  Post-Process:",
         "    Ablation depth as a solution field."},
        {"0.0.9", "Colour legends drawn over the views and edited by a double click."},
        {"0.0.8", "Streamlines traced from seeds on worker threads."},
        {"0.0.7", "Plane cuts of coordinate surfaces with their integrals."},
        {"0.0.6", "Custom variables defined by formulas over the solution fields."},
        {"0.0.5", "Remote servers reached over SSH with their file jobs."},
        {"0.0.4", "STL geometry imported in the background."},
        {"0.0.3", "CGNS grids and solutions read on demand under the memory limit."},
        {"0.0.2", "Undo and redo of every edit of a simulation."},
        {"0.0.1", "The first 3D view with its camera operations."},
    };
    return releases;
}

const QList<QStringList> &BugFixReleases()
{
    // There are six releases here against ten in the feature list; each tab is filled on its own,
    // so the two need not match by index. The items have no leading blanks and print at the
    // outermost level.
    static const QList<QStringList> releases = {
        {"0.1 (2026-12-27)", "OK in the preferences stays on a module page that refused its values."},
        {"0.0.9", "A legend dragged past the view's edge stays reachable."},
        {"0.0.8", "A seed outside every zone no longer stops the other seeds."},
        {"0.0.7", "A plane parallel to a block face cuts it once."},
        {"0.0.6", "A formula that names itself is refused."},
        {"0.0.5", "A refused host key ends the connection with a message."},
    };
    return releases;
}
