#pragma once

#include <QRgb>
#include <QtGlobal>

// A key of the preferences pack with the default that every reader and
// writer passes. Colours are given as opaque RGB values.
template <typename T>
struct SPreferenceKey
{
    const char *Key;
    T Default;
};

namespace PreferenceKey {

constexpr SPreferenceKey<bool> UseDisplayLists{"Basic.UseDisplayLists", true};
constexpr SPreferenceKey<qint64> SelectionArea{"Basic.SelectionArea", 4};
constexpr SPreferenceKey<bool> UseOutlineColor{"Basic.UseOutlineColor", true};
constexpr SPreferenceKey<double> MouseSensitivity{"Basic.MouseSensitivity", 0.06};
constexpr SPreferenceKey<double> KeyboardSensitivity{"Basic.KeyboardSensitivity", 0.1};
constexpr SPreferenceKey<qint64> ZoomSensitivity{"Basic.ZoomSensitivity", 50};
constexpr SPreferenceKey<bool> ZoomOnMouse{"Basic.ZoomOnMouse", true};
constexpr SPreferenceKey<bool> FlipZoomDirection{"Basic.FlipZoomDirection", false};
constexpr SPreferenceKey<qint64> KeyPreset{"Basic.KeyPreset", 0};

constexpr SPreferenceKey<bool> HighlightSelectInAnalyze{"Display.HighlightSelectInAnalyze", false};
constexpr SPreferenceKey<bool> HighlightSelectOutline{"Display.HighlightSelectOutline", false};
constexpr SPreferenceKey<qint64> PointSize{"Display.PointSize", 8};
constexpr SPreferenceKey<double> LineThickness{"Display.LineThickness", 2.0};
constexpr SPreferenceKey<bool> ShowAxes{"Display.ShowAxes", true};
constexpr SPreferenceKey<qint64> RotationAxisVisibility{"Display.RotationAxisVisibility", 1};
constexpr SPreferenceKey<bool> ShowScaling{"Display.ShowScaling", false};
constexpr SPreferenceKey<qint64> DefaultColormap{"Display.DefaultColormap", 17};

constexpr SPreferenceKey<QRgb> AxesColor{"Color.AxesColor", qRgb(255, 0, 0)};
constexpr SPreferenceKey<QRgb> HighlightColor{"Color.HighlightColor", qRgb(255, 255, 255)};
constexpr SPreferenceKey<QRgb> SelectColor{"Color.SelectColor", qRgb(255, 0, 255)};
constexpr SPreferenceKey<QRgb> OutlineColor{"Color.OutlineColor", qRgb(51, 153, 255)};
constexpr SPreferenceKey<QRgb> PreviewColor{"Color.PreviewColor", qRgb(255, 153, 51)};
// "Color.BG.%1": CPreferences::GetBackgroundColor and SetBackgroundColor.
constexpr const char *BackgroundColorFormat = "Color.BG.%1";

constexpr SPreferenceKey<double> AngleLimit{"Data.AngleLimit", 0.5235987755982988};
constexpr SPreferenceKey<qint64> DefaultFace{"Data.DefaultFace", 4};
constexpr SPreferenceKey<qint64> MemoryLimitByte{"Data.MemoryLimitByte", 0};
constexpr SPreferenceKey<bool> UseParallelSurfacePrep{"Data.UseParallelSurfacePrep", false};
constexpr SPreferenceKey<qint64> ParallelSurfacePrepThreads{"Data.ParallelSurfacePrepThreads", 0};
constexpr SPreferenceKey<qint64> DebugLevel{"Data.DebugLevel", 0};
constexpr SPreferenceKey<qint64> FontInc{"Data.FontInc", 0};

constexpr SPreferenceKey<const char *> RecentDirectory{"IO.RecentDirectory", ""};
// String list, empty by default.
constexpr const char *RecentFiles = "IO.RecentFiles";

constexpr SPreferenceKey<qint64> Theme{"GUI.Theme", 0};
constexpr SPreferenceKey<qint64> SplitterWidth{"GUI.SplitterWidth", 2};

constexpr SPreferenceKey<qint64> PhantomDetail{"Frisa.PhantomDetail", 0};
constexpr SPreferenceKey<const char *> DefaultFrisaExec{"Frisa.DefaultFrisaExec", ""};
constexpr SPreferenceKey<bool> IsSplitInputFile{"FRISA.IsSplitInputFile", true};
// String list of prefix pairs, empty by default.
constexpr const char *PrefixTranslationList = "FRISA.PrefixTranslationList";

// Keys of one remote server, %1 the server id. Strings default to empty,
// numbers to 0.
constexpr const char *RemoteServers = "Remote";
constexpr const char *RemoteName = "Remote.%1.Name";
constexpr const char *RemoteHost = "Remote.%1.Host";
constexpr const char *RemotePort = "Remote.%1.Port";
constexpr const char *RemoteUser = "Remote.%1.User";
constexpr const char *RemoteAuthenticationType = "Remote.%1.AuthenticationType";
constexpr const char *RemoteKeyFile = "Remote.%1.KeyFile";
// Where earlier versions kept the password in clear text; moved out on load.
constexpr const char *LegacyRemotePassword = "Remote.%1.Password";
// The highest server id ever handed out; ids are never given twice.
constexpr SPreferenceKey<qint64> LastRemoteServerId{"Remote.LastServerId", 0};

} // namespace PreferenceKey

// Values of "Remote.%1.AuthenticationType".
enum ERemoteAuthentication
{
    RemoteAuthenticationPassword = 0,
    RemoteAuthenticationKeyFile = 1
};
