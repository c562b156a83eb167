<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>DialBridgeHost</name>
    <message>
        <location filename="../DevicePanel.cpp" line="+697"/>
        <source>%1 fails the next %2 times with %3</source>
        <translation>ستفشل %1 في المرات الـ %2 القادمة بالحالة %3</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 now always fails with %2</source>
        <translation>ستفشل %1 دائمًا بالحالة %2</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+291"/>
        <source>&amp;About</source>
        <translation>حول</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>&amp;Call log</source>
        <translation>سجل المكالمات</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-364"/>
        <source>&amp;Duration:</source>
        <translation>المدة:</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-3"/>
        <source>&amp;File</source>
        <translation>ملف</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Help</source>
        <translation>مساعدة</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-4"/>
        <source>&amp;Number:</source>
        <translation>الرقم:</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-4"/>
        <source>&amp;Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;View</source>
        <translation>عرض</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+11"/>
        <source>A call that comes in and is answered</source>
        <translation>مكالمة واردة تم الرد عليها</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A call that comes in and is not answered</source>
        <translation>مكالمة واردة لم يتم الرد عليها</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A call the user places</source>
        <translation>مكالمة يجريها المستخدم</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+196"/>
        <source>About DialBridge Call Log</source>
        <translation>حول سجل مكالمات DialBridge</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+97"/>
        <source>Arguments</source>
        <translation>الوسائط</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+342"/>
        <source>Asked the call log to open list %1 from the call screen</source>
        <translation>طُلب من سجل المكالمات فتح القائمة %1 من شاشة المكالمة</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Asked the call log to show the missed calls</source>
        <translation>طُلب من سجل المكالمات عرض المكالمات الفائتة</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-194"/>
        <source>C&amp;onnection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Call log</source>
        <translation>سجل المكالمات</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-351"/>
        <source>Calls</source>
        <translation>المكالمات</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Clear faults</source>
        <translation>مسح الأعطال</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+111"/>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+1"/>
        <source>Connection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+267"/>
        <source>Contact %1 removed</source>
        <translation>تمت إزالة جهة الاتصال %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contact %1 saved as %2</source>
        <translation>تم حفظ جهة الاتصال %1 باسم %2</translation>
    </message>
    <message>
        <location line="-307"/>
        <location line="+261"/>
        <source>Device connected</source>
        <translation>الجهاز متصل</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+139"/>
        <source>Device database: %1</source>
        <translation>قاعدة بيانات الجهاز: %1</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+0"/>
        <source>Device disconnected</source>
        <translation>الجهاز غير متصل</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Device event %1 raised</source>
        <translation>تم إطلاق حدث الجهاز %1</translation>
    </message>
    <message>
        <location line="-266"/>
        <source>Rejected</source>
        <translation>مرفوض</translation>
    </message>
    <message>
        <location line="-21"/>
        <source> s</source>
        <extracomment>Seconds, after the duration&apos;s number.</extracomment>
        <translation> ث</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The network rejects the device</source>
        <translation>الشبكة ترفض الجهاز</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Device service faults</source>
        <translation>أعطال خدمة الجهاز</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="-12"/>
        <source>Device service</source>
        <translation>خدمة الجهاز</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-30"/>
        <source>Device</source>
        <translation>الجهاز</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-4"/>
        <source>Device: connected</source>
        <translation>الجهاز: متصل</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Device: disconnected</source>
        <translation>الجهاز: غير متصل</translation>
    </message>
    <message>
        <location line="-138"/>
        <source>DialBridge Call Log</source>
        <translation>سجل مكالمات DialBridge</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Modem</source>
        <translation>المودم</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>The call history is read-only: %1 cannot be written. Calls are shown, but read marks, deletions and clearing are turned off.</source>
        <translation>سجل المكالمات للقراءة فقط: لا يمكن الكتابة في %1. تُعرض المكالمات، لكن تعليم المقروء والحذف والمسح معطّلة.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Network: none (SIM removed)</source>
        <translation>الشبكة: غير متاحة (أُزيلت بطاقة SIM)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network: none (device rejected)</source>
        <translation>الشبكة: غير متاحة (رُفض الجهاز)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network: none (no device)</source>
        <translation>الشبكة: غير متاحة (لا يوجد جهاز)</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The device database can only be read.</source>
        <translation>قاعدة بيانات الجهاز للقراءة فقط.</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>DialBridge host %1 with the call log plug-in %2. The device panel simulates the modem; the journal shows what the call log asked of the host.</source>
        <translation>مضيف DialBridge %1 مع ملحق سجل المكالمات %2. تحاكي لوحة الجهاز المودم، ويعرض السجل ما طلبه سجل المكالمات من المضيف.</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-6"/>
        <source>Dialled</source>
        <translation>صادرة</translation>
    </message>
    <message>
        <location line="+188"/>
        <source>Dialled call to %1 stored</source>
        <translation>تم حفظ مكالمة صادرة إلى %1</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>Dialled calls</source>
        <translation>المكالمات الصادرة</translation>
    </message>
    <message>
        <location line="+161"/>
        <source>Enter a number first</source>
        <translation>أدخل رقمًا أولًا</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>Enter the contact&apos;s number first</source>
        <translation>أدخل رقم جهة الاتصال أولًا</translation>
    </message>
    <message>
        <location line="-263"/>
        <source>Fail next</source>
        <translation>إفشال التالي</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The next calls of this function fail with the status</source>
        <translation>تفشل الاستدعاءات التالية لهذه الدالة بالحالة</translation>
    </message>
    <message>
        <location line="+311"/>
        <source>%1 fails its next call with %2</source>
        <translation>تفشل %1 في استدعائها التالي بالحالة %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Faults cleared</source>
        <translation>تم مسح الأعطال</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="-100"/>
        <source>Function</source>
        <translation>الدالة</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Host and peers</source>
        <translation>المضيف والملحقات</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Journal of the host and peers</source>
        <translation>سجل المضيف والنظراء</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Journal of the device service</source>
        <translation>سجل خدمة الجهاز</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-372"/>
        <source>Incoming</source>
        <translation>واردة</translation>
    </message>
    <message>
        <location line="+190"/>
        <source>Incoming call from %1 stored</source>
        <translation>تم حفظ مكالمة واردة من %1</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-200"/>
        <source>Journal</source>
        <translation>السجل</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-176"/>
        <location line="+248"/>
        <source>Messaging available</source>
        <translation>الرسائل متاحة</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Messaging unavailable</source>
        <translation>الرسائل غير متاحة</translation>
    </message>
    <message>
        <location line="-260"/>
        <source>Missed</source>
        <translation>فائتة</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>Missed call from %1 stored</source>
        <translation>تم حفظ مكالمة فائتة من %1</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>Missed calls</source>
        <translation>المكالمات الفائتة</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An empty name removes the contact</source>
        <translation>الاسم الفارغ يحذف جهة الاتصال</translation>
    </message>
    <message>
        <location line="-11"/>
        <location line="+232"/>
        <source>Network available</source>
        <translation>الشبكة متاحة</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+114"/>
        <source>Network: available</source>
        <translation>الشبكة: متاحة</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Network: none</source>
        <translation>الشبكة: غير متاحة</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+0"/>
        <source>No network</source>
        <translation>لا توجد شبكة</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-65"/>
        <source>No translation for %1</source>
        <translation>لا توجد ترجمة لـ %1</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-223"/>
        <source>Number</source>
        <translation>الرقم</translation>
    </message>
    <message>
        <location line="-30"/>
        <source>Number, or pick one</source>
        <translation>رقم، أو اختر واحدًا</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Open from call screen</source>
        <translation>فتح من شاشة المكالمة</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Open missed calls</source>
        <translation>فتح المكالمات الفائتة</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="-105"/>
        <source>Peer</source>
        <translation>الملحق</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+302"/>
        <source>Phone book ready raised</source>
        <translation>تم إطلاق جاهزية دفتر الهاتف</translation>
    </message>
    <message>
        <location line="-305"/>
        <source>Phone book ready</source>
        <translation>دفتر الهاتف جاهز</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Phone book</source>
        <translation>دفتر الهاتف</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+90"/>
        <source>Plug-in: %1</source>
        <translation>الملحق: %1</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+34"/>
        <source>Ready.</source>
        <translation>جاهز.</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Received calls</source>
        <translation>المكالمات المستلمة</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+1"/>
        <source>Request</source>
        <translation>الطلب</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-6"/>
        <source>Requests to the call log</source>
        <translation>طلبات إلى سجل المكالمات</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>SIM ready</source>
        <translation>الشريحة جاهزة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM removed</source>
        <translation>الشريحة مزالة</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Save contact</source>
        <translation>حفظ جهة الاتصال</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+1"/>
        <source>Settings: %1</source>
        <translation>الإعدادات: %1</translation>
    </message>
    <message>
        <location line="-141"/>
        <source>Simulated device</source>
        <translation>الجهاز المحاكى</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+4"/>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+14"/>
        <source>Status:</source>
        <translation>الحالة:</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-17"/>
        <location line="+4"/>
        <source>Takes effect at the next start</source>
        <translation>يسري عند التشغيل التالي</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="+211"/>
        <source>The modem can place video calls</source>
        <translation>يستطيع المودم إجراء مكالمات الفيديو</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The modem cannot place video calls</source>
        <translation>لا يستطيع المودم إجراء مكالمات الفيديو</translation>
    </message>
    <message>
        <location filename="../JournalModel.cpp" line="+51"/>
        <source>Time</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-211"/>
        <source>Times:</source>
        <translation>عدد المرات:</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+135"/>
        <source>Unread missed calls: %1</source>
        <translation>المكالمات الفائتة غير المقروءة: %1</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-29"/>
        <source>Video calls possible</source>
        <translation>مكالمات الفيديو ممكنة</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-112"/>
        <source>Video calls supported</source>
        <translation>مكالمات الفيديو مدعومة</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-20"/>
        <source>Video</source>
        <translation>فيديو</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="-1"/>
        <source>Voice calls supported</source>
        <translation>المكالمات الصوتية مدعومة</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-1"/>
        <source>Voice</source>
        <translation>صوت</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>always</source>
        <translation>دائمًا</translation>
    </message>
    <message>
        <location filename="../JournalView.cpp" line="+122"/>
        <source>%1 older entries were dropped; the journal keeps the latest %2.</source>
        <translation>تم حذف %1 من الإدخالات الأقدم؛ يحتفظ السجل بآخر %2 إدخال.</translation>
    </message>
    <message>
        <location filename="../DevicePanel.cpp" line="-41"/>
        <source>Withheld number</source>
        <translation>رقم محجوب</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incoming and missed calls come without a number, as from a caller who hides it</source>
        <translation>تصل المكالمات الواردة والفائتة بلا رقم، كما من متصل يخفي رقمه</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Contact&apos;s number</source>
        <translation>رقم جهة الاتصال</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contact&apos;s name</source>
        <translation>اسم جهة الاتصال</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Function to fail</source>
        <translation>الدالة التي تفشل</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status of the fault</source>
        <translation>حالة العطل</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Times the function fails</source>
        <translation>عدد مرات فشل الدالة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List to open</source>
        <translation>القائمة المراد فتحها</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Armed faults</source>
        <translation>الأعطال المضبوطة</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>success</source>
        <translation>نجاح</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no database open</source>
        <translation>لا توجد قاعدة بيانات مفتوحة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>invalid argument</source>
        <translation>وسيط غير صالح</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not found</source>
        <translation>غير موجود</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>database error</source>
        <translation>خطأ في قاعدة البيانات</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>already open</source>
        <translation>مفتوحة بالفعل</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>timed out</source>
        <translation>انتهت المهلة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>busy</source>
        <translation>مشغول</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>in use by another process</source>
        <translation>يستخدمها برنامج آخر</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>damaged</source>
        <translation>تالفة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the database can only be read</source>
        <translation>قاعدة البيانات للقراءة فقط</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>failure</source>
        <translation>فشل</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>Incoming call from a withheld number stored</source>
        <translation>تم حفظ مكالمة واردة من رقم محجوب</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Missed call from a withheld number stored</source>
        <translation>تم حفظ مكالمة فائتة من رقم محجوب</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Only incoming and missed calls can come from a withheld number</source>
        <translation>المكالمات الواردة والفائتة فقط يمكن أن تأتي من رقم محجوب</translation>
    </message>
    <message>
        <location line="+179"/>
        <source>%1 always fails with %2</source>
        <translation>تفشل %1 دائمًا بالحالة %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: its next call fails with %2</source>
        <translation>%1: يفشل استدعاؤها التالي بالحالة %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2 more calls fail with %3</source>
        <translation>%1: ستفشل %2 استدعاءات أخرى بالحالة %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No fault armed</source>
        <translation>لا يوجد عطل مضبوط</translation>
    </message>
    <message>
        <location filename="../HostWindow.cpp" line="+57"/>
        <source>The settings file could not be read (format error). It was kept as %1 and the default settings were written.</source>
        <translation>تعذرت قراءة ملف الإعدادات (خطأ في التنسيق). تم الاحتفاظ به باسم %1 وكُتبت الإعدادات الافتراضية.</translation>
    </message>
    <message>
        <location filename="../HostSession.cpp" line="+245"/>
        <source>Device database damaged</source>
        <translation>قاعدة بيانات الجهاز تالفة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The device database %1 is damaged or is not a device database, so the call history cannot be shown.

Move it aside (it is kept as %2) and start with an empty database?</source>
        <translation>قاعدة بيانات الجهاز %1 تالفة أو ليست قاعدة بيانات جهاز، لذا لا يمكن عرض سجل المكالمات.

هل تريد نقلها جانبًا (ستُحفظ باسم %2) والبدء بقاعدة بيانات فارغة؟</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>The device database %1 is in use by another program. Only one program can use it at a time: close the other one first.</source>
        <translation>قاعدة بيانات الجهاز %1 يستخدمها برنامج آخر. لا يمكن أن يستخدمها إلا برنامج واحد في الوقت نفسه: أغلق البرنامج الآخر أولًا.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The device database %1 is in use by another program (%2). Only one program can use it at a time: close the other one first.</source>
        <translation>قاعدة بيانات الجهاز %1 يستخدمها برنامج آخر (%2). لا يمكن أن يستخدمها إلا برنامج واحد في الوقت نفسه: أغلق البرنامج الآخر أولًا.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>DialBridge is already running</source>
        <translation>DialBridge قيد التشغيل بالفعل</translation>
    </message>
    <message>
        <location filename="../../peers/AddressBookPeer.cpp" line="+55"/>
        <source>Save number</source>
        <translation>حفظ الرقم</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <source>Number:</source>
        <translation>الرقم:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Name:</source>
        <translation>الاسم:</translation>
    </message>
    <message>
        <location filename="../../peers/MessagingPeer.cpp" line="+33"/>
        <source>New message</source>
        <translation>رسالة جديدة</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>To:</source>
        <translation>إلى:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Message:</source>
        <translation>الرسالة:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send</source>
        <translation>إرسال</translation>
    </message>
    <message>
        <location filename="../../peers/StatusBarPeer.cpp" line="+46"/>
        <source>Network: %1 | Missed calls: %2</source>
        <translation>الشبكة: %1 | المكالمات الفائتة: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>available</source>
        <translation>متاحة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unavailable</source>
        <translation>غير متاحة</translation>
    </message>
    <message>
        <location filename="../ModemHost.cpp" line="+155"/>
        <source>No modem: ModemManager is not running or drives no modem.</source>
        <translation>لا يوجد مودم: ModemManager لا يعمل أو لا يدير أي مودم.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The modem is not registered with a network.</source>
        <translation>المودم غير مسجّل في أي شبكة.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The modem cannot send messages.</source>
        <translation>لا يستطيع المودم إرسال الرسائل.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The modem places voice calls only.</source>
        <translation>يجري المودم المكالمات الصوتية فقط.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The modem refused: %1</source>
        <translation>رفض المودم: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>There is no number to send to.</source>
        <translation>لا يوجد رقم للإرسال إليه.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The request failed (status %1).</source>
        <translation>فشل الطلب (الحالة %1).</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Message not sent</source>
        <translation>لم تُرسل الرسالة</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Call not placed</source>
        <translation>لم تُجرَ المكالمة</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The message to %1 was not sent.</source>
        <translation>لم تُرسل الرسالة إلى %1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The call to %1 was not placed.</source>
        <translation>لم تُجرَ المكالمة إلى %1.</translation>
    </message>
    <message>
        <location filename="../ModemPanel.cpp" line="+26"/>
        <source>Ready</source>
        <translation>جاهزة</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No SIM card</source>
        <translation>لا توجد بطاقة SIM</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Locked (PIN or PUK needed)</source>
        <translation>مقفلة (يلزم رمز PIN أو PUK)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed</source>
        <translation>معطّلة</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown</source>
        <translation>غير معروفة</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Registered with a network</source>
        <translation>مسجّل في شبكة</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enabled, not registered</source>
        <translation>مفعّل، غير مسجّل</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disabled</source>
        <translation>غير مفعّل</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No modem: the system bus cannot be reached (%1)</source>
        <translation>لا يوجد مودم: تعذّر الوصول إلى ناقل النظام (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No modem: ModemManager is not running</source>
        <translation>لا يوجد مودم: ModemManager لا يعمل</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No modem</source>
        <translation>لا يوجد مودم</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The modem has no SIM card</source>
        <translation>لا توجد بطاقة SIM في المودم</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The SIM card is locked</source>
        <translation>بطاقة SIM مقفلة</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The modem or its SIM card failed</source>
        <translation>تعطّل المودم أو بطاقة SIM</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Modem ready</source>
        <translation>المودم جاهز</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The modem has no network</source>
        <translation>لا توجد شبكة للمودم</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Modem:</source>
        <translation>المودم:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>State:</source>
        <translation>الحالة:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Operator:</source>
        <translation>المشغّل:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal:</source>
        <translation>الإشارة:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SIM:</source>
        <translation>SIM:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
</TS>
