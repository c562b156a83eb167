/*
 * Gives plug-ins the constants by which they find and signal one another. A CLSID and its code go
 * together into IPluginContainer::GetPlugin, and the HostNotify ids name the events that
 * INotifyService carries. The interface id prefix is a macro because the iid macros join it to the
 * following literal at compile time, which a constexpr array cannot do.
 */
#ifndef HOST_PLUGINIDS_H
#define HOST_PLUGINIDS_H

// Identities of the host's plug-ins: CLSIDs, container lookup codes and interface ids.

#define DIALBRIDGE_IID_PREFIX "com.ostrel.dialbridgeapp.plugin."

namespace HostIds {

inline constexpr char CallLogClsid[] = "1FCAC0FF-9E87-450f-8258-1155D7696571";
inline constexpr char CallLogPluginName[] = "CallLogUIPlugin";

// Look each CLSID up with the code declared right after it. The code alone identifies nothing:
// 4097 is shared by five of these plug-ins.
inline constexpr char SmsClsid[] = "ED395DF6-E3BA-478e-8AE9-D8A1BF090214";
inline constexpr int SmsCode = 4097;
inline constexpr char AddrBookClsid[] = "EB7C34BA-E88D-40fd-AEE9-9D6C4114A45D";
inline constexpr int AddrBookCode = 4097;
inline constexpr char StatusBarClsid[] = "881EA87E-882C-4f22-961C-466E0686F707";
inline constexpr int StatusBarCode = 4100;
inline constexpr char NotifyServiceClsid[] = "C986A689-A5F6-4215-84BD-39BA626F1F57";
inline constexpr int NotifyServiceCode = 8209;
inline constexpr char MiniFrameClsid[] = "D754AE84-535F-4c18-85F8-F154CFE34FFF";
inline constexpr int MiniFrameCode = 4097;
// Differs from MiniFrameClsid only in the two characters before the last, so the two are easily
// swapped by mistake.
inline constexpr char MainFrameClsid[] = "D754AE84-535F-4c18-85F8-F154CFE34DDF";
inline constexpr int MainFrameCode = 4113;
inline constexpr char MainMenuClsid[] = "FCDC307E-06DC-4dfa-AC83-834D0E306D48";
inline constexpr int MainMenuCode = 4099;
inline constexpr char MainToolbarClsid[] = "D2AB6727-AF80-4ef7-B37E-F217803B85A4";
inline constexpr int MainToolbarCode = 4098;
// Voice and video share the code 4097 and the ICallService interface; only the CLSID tells them
// apart.
inline constexpr char VoiceCallClsid[] = "58A0343A-93DB-4ea2-92B4-C51589629381";
inline constexpr int VoiceCallCode = 4097;
inline constexpr char VideoCallClsid[] = "EAF9E049-AFD3-4DCB-B721-172970E7F3F7";
inline constexpr int VideoCallCode = 4097;

} // namespace HostIds

// Host notification ids.
namespace HostNotify {
inline constexpr int SmsPluginArrived = 258;       // 0x102
inline constexpr int PhoneBookChanged1 = 288;      // 0x120
inline constexpr int PhoneBookChanged2 = 289;      // 0x121
inline constexpr int PhoneBookChanged3 = 290;      // 0x122
inline constexpr int LanguageChanged = 320;        // 0x140
inline constexpr int SmsAvailable = 352;           // 0x160
inline constexpr int SmsUnavailable = 353;         // 0x161
inline constexpr int NetworkStatus = 515;          // 0x203
inline constexpr int MissedCallsRead = 516;        // 0x204, sent to the status bar
inline constexpr int ShowMissedCalls = 517;        // 0x205
inline constexpr int ModemStatus = 1792;           // 0x700
inline constexpr int LaunchCallLogFromCall = 4103; // 0x1007, NTF_LAUNCHCALLLOG_FROMCALL
} // namespace HostNotify

#endif // HOST_PLUGINIDS_H
