<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>HostTest</name>
    <message>
        <source>IDS_CALL</source>
        <translation>معاودة الاتصال&#9;Ctrl+Shift+D</translation>
    </message>
    <message>
        <source>IDS_PLAIN</source>
        <translation>نص</translation>
    </message>
    <message>
        <source>IDS_TAB_ONLY</source>
        <translation>علامة&#9;</translation>
    </message>
    <message>
        <source>IDS_OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>IDS_CANCEL</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>IDS_TIP_CALL</source>
        <translation>معاودة الاتصال</translation>
    </message>
    <message>
        <source>IDS_TIP_VIDEO</source>
        <translation>مكالمة فيديو</translation>
    </message>
    <message>
        <source>IDS_TIP_SMS</source>
        <translation>إرسال رسالة</translation>
    </message>
    <message>
        <source>IDS_TIP_SAVE</source>
        <translation>حفظ الرقم</translation>
    </message>
    <message>
        <source>IDS_TIP_DELETE</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>IDS_TIP_CLEAR</source>
        <translation>مسح</translation>
    </message>
</context>
</TS>
