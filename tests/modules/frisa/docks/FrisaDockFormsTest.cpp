// The generated forms of the Frisa item docks: every slot bound by name has
// its widget and signal, and each dock is made by the module's dock table.
#include "modules/frisa/docks/FrisaDocks.h"

#include "gui/docks/CDockWidget.h"

#include <QMetaMethod>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Qt connects slots named on_<object>_<signal> when the form is set up and only prints a warning
// if a part does not match. A renamed widget would therefore still compile and leave its slot
// dead, which this test turns into a failure.
TEST(FrisaDockFormsTest, EverySlotBoundByNameHasItsWidgetAndSignal)
{
    const struct {
        FrisaDock_e dock;
        const char *objectName;
    } docks[] = {
        {FrisaDock_e::BC, "CBCDataDock"},
        {FrisaDock_e::Body, "CBodyDataDock"},
        {FrisaDock_e::Cylinder, "CCylinderDataDock"},
        {FrisaDock_e::Ellipse, "CEllipseDataDock"},
        {FrisaDock_e::Ellipsoid, "CEllipsoidDataDock"},
        {FrisaDock_e::Fan, "CFanDataDock"},
        {FrisaDock_e::Region, "CRegionDataDock"},
        {FrisaDock_e::Envelope, "CEnvelopeDataDock"},
        {FrisaDock_e::Formation, "CFormationDataDock"},
        {FrisaDock_e::Log, "CLogDataDock"},
        {FrisaDock_e::Vertex, "CVertexDataDock"},
        {FrisaDock_e::PossibleForceOverlap, "CPossibleForceOverlapDock"},
        {FrisaDock_e::Forcing, "CForcingDataDock"},
        {FrisaDock_e::Integrator, "CIntegratorDataDock"},
        {FrisaDock_e::Zone, "CZoneDataDock"}};
    for (const auto &d : docks) {
        const FrisaDockMaker maker = FindFrisaDockMaker(d.dock);
        ASSERT_NE(maker, nullptr) << d.objectName;
        // The maker returns a new dock that the caller owns, so it is deleted at the end of each
        // round.
        std::unique_ptr<CDockWidget> dock(maker());
        EXPECT_EQ(dock->objectName(), d.objectName);
        EXPECT_TRUE(dock->isHidden());
        const QMetaObject *meta = dock->metaObject();
        // Starting at the offset takes only the methods the dock's own class declares and skips
        // the inherited ones.
        for (int m = meta->methodOffset(); m < meta->methodCount(); ++m) {
            const QString name = QString::fromLatin1(meta->method(m).name());
            if (!name.startsWith(QLatin1String("on_")))
                continue;
            // Split at the last underscore, because the widget names contain one themselves:
            // on_m_pNameE_editingFinished splits at 11 into m_pNameE and editingFinished.
            const int split = name.lastIndexOf('_');
            const QString widget = name.mid(3, split - 3);
            const QString signal = name.mid(split + 1);
            const QObject *child = dock->findChild<QObject *>(widget);
            ASSERT_NE(child, nullptr) << d.objectName << " " << name.toStdString();
            bool found = false;
            // Starts at 0, unlike the loop above, because signals such as clicked are inherited
            // from Qt's base classes. Only the name is compared, not the parameters.
            for (int s = 0; s < child->metaObject()->methodCount() && !found; ++s) {
                const QMetaMethod method = child->metaObject()->method(s);
                found = method.methodType() == QMetaMethod::Signal && QString::fromLatin1(method.name()) == signal;
            }
            EXPECT_TRUE(found) << d.objectName << " " << name.toStdString();
        }
    }
}
} // namespace
