<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>DialBridgeHost</name>
    <message>
        <source>%1 fails the next %2 times with %3</source>
        <translation>ستفشل %1 في المرات الـ %2 القادمة بالحالة %3</translation>
    </message>
    <message>
        <source>%1 now always fails with %2</source>
        <translation>ستفشل %1 دائمًا بالحالة %2</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>حول</translation>
    </message>
    <message>
        <source>&amp;Call log</source>
        <translation>سجل المكالمات</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>المدة:</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ملف</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>الرقم:</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>عرض</translation>
    </message>
    <message>
        <source>A call that comes in and is answered</source>
        <translation>مكالمة واردة تم الرد عليها</translation>
    </message>
    <message>
        <source>A call that comes in and is not answered</source>
        <translation>مكالمة واردة لم يتم الرد عليها</translation>
    </message>
    <message>
        <source>A call the user places</source>
        <translation>مكالمة يجريها المستخدم</translation>
    </message>
    <message>
        <source>About DialBridge Call Log</source>
        <translation>حول سجل مكالمات DialBridge</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>الوسائط</translation>
    </message>
    <message>
        <source>Asked the call log to open list %1 from the call screen</source>
        <translation>طُلب من سجل المكالمات فتح القائمة %1 من شاشة المكالمة</translation>
    </message>
    <message>
        <source>Asked the call log to show the missed calls</source>
        <translation>طُلب من سجل المكالمات عرض المكالمات الفائتة</translation>
    </message>
    <message>
        <source>C&amp;onnection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <source>Call log</source>
        <translation>سجل المكالمات</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>المكالمات</translation>
    </message>
    <message>
        <source>Clear faults</source>
        <translation>مسح الأعطال</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>الاتصال</translation>
    </message>
    <message>
        <source>Contact %1 removed</source>
        <translation>تمت إزالة جهة الاتصال %1</translation>
    </message>
    <message>
        <source>Contact %1 saved as %2</source>
        <translation>تم حفظ جهة الاتصال %1 باسم %2</translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation>الجهاز متصل</translation>
    </message>
    <message>
        <source>Device database: %1</source>
        <translation>قاعدة بيانات الجهاز: %1</translation>
    </message>
    <message>
        <source>Device disconnected</source>
        <translation>الجهاز غير متصل</translation>
    </message>
    <message>
        <source>Device event %1 raised</source>
        <translation>تم إطلاق حدث الجهاز %1</translation>
    </message>
    <message>
        <source>Rejected</source>
        <translation>مرفوض</translation>
    </message>
    <message>
        <source>The network rejects the device</source>
        <translation>الشبكة ترفض الجهاز</translation>
    </message>
    <message>
        <source>Device service faults</source>
        <translation>أعطال خدمة الجهاز</translation>
    </message>
    <message>
        <source>Device service</source>
        <translation>خدمة الجهاز</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>الجهاز</translation>
    </message>
    <message>
        <source>Device: connected</source>
        <translation>الجهاز: متصل</translation>
    </message>
    <message>
        <source>Device: disconnected</source>
        <translation>الجهاز: غير متصل</translation>
    </message>
    <message>
        <source>DialBridge Call Log</source>
        <translation>سجل مكالمات DialBridge</translation>
    </message>
    <message>
        <source>DialBridge host %1 with the call log plug-in %2. The device panel simulates the modem; the journal shows what the call log asked of the host.</source>
        <translation>مضيف DialBridge %1 مع ملحق سجل المكالمات %2. تحاكي لوحة الجهاز المودم، ويعرض السجل ما طلبه سجل المكالمات من المضيف.</translation>
    </message>
    <message>
        <source>Dialled</source>
        <translation>صادرة</translation>
    </message>
    <message>
        <source>Dialled call to %1 stored</source>
        <translation>تم حفظ مكالمة صادرة إلى %1</translation>
    </message>
    <message>
        <source>Dialled calls</source>
        <translation>المكالمات الصادرة</translation>
    </message>
    <message>
        <source>Enter a number first</source>
        <translation>أدخل رقمًا أولًا</translation>
    </message>
    <message>
        <source>Enter the contact's number first</source>
        <translation>أدخل رقم جهة الاتصال أولًا</translation>
    </message>
    <message>
        <source>Fail next</source>
        <translation>إفشال التالي</translation>
    </message>
    <message>
        <source>The next calls of this function fail with the status</source>
        <translation>تفشل الاستدعاءات التالية لهذه الدالة بالحالة</translation>
    </message>
    <message>
        <source>Faults cleared</source>
        <translation>تم مسح الأعطال</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>الدالة</translation>
    </message>
    <message>
        <source>Host and peers</source>
        <translation>المضيف والملحقات</translation>
    </message>
    <message>
        <source>Incoming</source>
        <translation>واردة</translation>
    </message>
    <message>
        <source>Incoming call from %1 stored</source>
        <translation>تم حفظ مكالمة واردة من %1</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>السجل</translation>
    </message>
    <message>
        <source>Messaging available</source>
        <translation>الرسائل متاحة</translation>
    </message>
    <message>
        <source>Messaging unavailable</source>
        <translation>الرسائل غير متاحة</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>فائتة</translation>
    </message>
    <message>
        <source>Missed call from %1 stored</source>
        <translation>تم حفظ مكالمة فائتة من %1</translation>
    </message>
    <message>
        <source>Missed calls</source>
        <translation>المكالمات الفائتة</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>An empty name removes the contact</source>
        <translation>الاسم الفارغ يحذف جهة الاتصال</translation>
    </message>
    <message>
        <source>Network available</source>
        <translation>الشبكة متاحة</translation>
    </message>
    <message>
        <source>Network: available</source>
        <translation>الشبكة: متاحة</translation>
    </message>
    <message>
        <source>Network: none</source>
        <translation>الشبكة: غير متاحة</translation>
    </message>
    <message>
        <source>No network</source>
        <translation>لا توجد شبكة</translation>
    </message>
    <message>
        <source>No translation for %1</source>
        <translation>لا توجد ترجمة لـ %1</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>الرقم</translation>
    </message>
    <message>
        <source>Number, or pick one</source>
        <translation>رقم، أو اختر واحدًا</translation>
    </message>
    <message>
        <source>Open from call screen</source>
        <translation>فتح من شاشة المكالمة</translation>
    </message>
    <message>
        <source>Open missed calls</source>
        <translation>فتح المكالمات الفائتة</translation>
    </message>
    <message>
        <source>Peer</source>
        <translation>الملحق</translation>
    </message>
    <message>
        <source>Phone book ready raised</source>
        <translation>تم إطلاق جاهزية دفتر الهاتف</translation>
    </message>
    <message>
        <source>Phone book ready</source>
        <translation>دفتر الهاتف جاهز</translation>
    </message>
    <message>
        <source>Phone book</source>
        <translation>دفتر الهاتف</translation>
    </message>
    <message>
        <source>Plug-in: %1</source>
        <translation>الملحق: %1</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>جاهز.</translation>
    </message>
    <message>
        <source>Received calls</source>
        <translation>المكالمات المستلمة</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>الطلب</translation>
    </message>
    <message>
        <source>Requests to the call log</source>
        <translation>طلبات إلى سجل المكالمات</translation>
    </message>
    <message>
        <source>SIM ready</source>
        <translation>الشريحة جاهزة</translation>
    </message>
    <message>
        <source>SIM removed</source>
        <translation>الشريحة مزالة</translation>
    </message>
    <message>
        <source>Save contact</source>
        <translation>حفظ جهة الاتصال</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>الإعدادات: %1</translation>
    </message>
    <message>
        <source>Simulated device</source>
        <translation>الجهاز المحاكى</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>الحالة:</translation>
    </message>
    <message>
        <source>Takes effect at the next start</source>
        <translation>يسري عند التشغيل التالي</translation>
    </message>
    <message>
        <source>The modem can place video calls</source>
        <translation>يستطيع المودم إجراء مكالمات الفيديو</translation>
    </message>
    <message>
        <source>The modem cannot place video calls</source>
        <translation>لا يستطيع المودم إجراء مكالمات الفيديو</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>Times:</source>
        <translation>عدد المرات:</translation>
    </message>
    <message>
        <source>Unread missed calls: %1</source>
        <translation>المكالمات الفائتة غير المقروءة: %1</translation>
    </message>
    <message>
        <source>Video calls possible</source>
        <translation>مكالمات الفيديو ممكنة</translation>
    </message>
    <message>
        <source>Video calls supported</source>
        <translation>مكالمات الفيديو مدعومة</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>فيديو</translation>
    </message>
    <message>
        <source>Voice calls supported</source>
        <translation>المكالمات الصوتية مدعومة</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>صوت</translation>
    </message>
    <message>
        <source>always</source>
        <translation>دائمًا</translation>
    </message>
    <message>
        <source>%1 older entries were dropped; the journal keeps the latest %2.</source>
        <translation>تم حذف %1 من الإدخالات الأقدم؛ يحتفظ السجل بآخر %2 إدخال.</translation>
    </message>
    <message>
        <source>Withheld number</source>
        <translation>رقم محجوب</translation>
    </message>
    <message>
        <source>Incoming and missed calls come without a number, as from a caller who hides it</source>
        <translation>تصل المكالمات الواردة والفائتة بلا رقم، كما من متصل يخفي رقمه</translation>
    </message>
    <message>
        <source>Incoming call from a withheld number stored</source>
        <translation>تم حفظ مكالمة واردة من رقم محجوب</translation>
    </message>
    <message>
        <source>Missed call from a withheld number stored</source>
        <translation>تم حفظ مكالمة فائتة من رقم محجوب</translation>
    </message>
    <message>
        <source>Only incoming and missed calls can come from a withheld number</source>
        <translation>المكالمات الواردة والفائتة فقط يمكن أن تأتي من رقم محجوب</translation>
    </message>
    <message>
        <source>The settings file could not be read (format error). It was kept as %1 and the default settings were written.</source>
        <translation>تعذرت قراءة ملف الإعدادات (خطأ في التنسيق). تم الاحتفاظ به باسم %1 وكُتبت الإعدادات الافتراضية.</translation>
    </message>
</context>
</TS>
