<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutView</name>
    <message>
        <location filename="../src/views/qml/AboutView.qml" line="38"/>
        <source>邮件联系</source>
        <translation>Email us</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AboutView.qml" line="39"/>
        <source>功能建议</source>
        <translation>Suggest a feature</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AboutView.qml" line="40"/>
        <source>访问官网</source>
        <translation>Visit the website</translation>
    </message>
</context>
<context>
    <name>AppRowView</name>
    <message>
        <location filename="../src/views/qml/AppRowView.qml" line="47"/>
        <source>移出工作</source>
        <translation>Remove from work</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AppRowView.qml" line="55"/>
        <source>设为工作</source>
        <translation>Mark as work</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AppRowView.qml" line="63"/>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
</context>
<context>
    <name>AppSettingsPopover</name>
    <message>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="28"/>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="30"/>
        <source>开机时自动摸起来</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="38"/>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="41"/>
        <source>帮助鱼鱼变得更聪明</source>
        <translation>Help the fish get smarter</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="39"/>
        <source>开启后只记录 app 本体情况，不上传你的摸鱼记录~</source>
        <translation>Only how the app itself runs is reported, never what you spend your time on~</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="49"/>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="51"/>
        <source>每天自动看看有没有新版本</source>
        <translation>Check for new versions every day</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="70"/>
        <source>关于Quillet</source>
        <translation>About Quillet</translation>
    </message>
    <message>
        <location filename="../src/views/qml/AppSettingsPopover.qml" line="80"/>
        <source>离开鱼鱼</source>
        <translation>Quit Quillet</translation>
    </message>
</context>
<context>
    <name>ChromeExpandableRowView</name>
    <message>
        <location filename="../src/views/qml/ChromeExpandableRowView.qml" line="73"/>
        <source>在下方摸鱼列表中捞取主力网页</source>
        <translation>Pick your work websites from the slacking list below</translation>
    </message>
    <message>
        <location filename="../src/views/qml/ChromeExpandableRowView.qml" line="85"/>
        <location filename="../src/views/qml/ChromeExpandableRowView.qml" line="88"/>
        <source>开始追踪</source>
        <translation>Start tracking</translation>
    </message>
</context>
<context>
    <name>DailyReportImageView</name>
    <message>
        <location filename="../src/views/qml/DailyReportImageView.qml" line="69"/>
        <source>今日摸鱼报告</source>
        <translation>Today&apos;s slacking report</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportImageView.qml" line="116"/>
        <source>摸鱼率</source>
        <translation>Slacking rate</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportImageView.qml" line="121"/>
        <source>工作时长</source>
        <translation>Work time</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportImageView.qml" line="123"/>
        <location filename="../src/views/qml/DailyReportImageView.qml" line="128"/>
        <source>小时</source>
        <translation>h</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportImageView.qml" line="126"/>
        <source>摸鱼时长</source>
        <translation>Slacking time</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportImageView.qml" line="158"/>
        <source>常用应用 Top 5</source>
        <translation>Top 5 apps</translation>
    </message>
</context>
<context>
    <name>DailyReportVerdict</name>
    <message>
        <location filename="../src/report/DailyReportVerdict.cpp" line="16"/>
        <source>这个软件不适合我……</source>
        <translation>This app is not for me…</translation>
    </message>
    <message>
        <location filename="../src/report/DailyReportVerdict.cpp" line="18"/>
        <source>效率拉满，几乎没空看海</source>
        <translation>Full throttle, hardly a glance at the sea</translation>
    </message>
    <message>
        <location filename="../src/report/DailyReportVerdict.cpp" line="20"/>
        <source>今天还挺上进，老板你一定要看到这张图</source>
        <translation>Quite the go-getter today, boss, you have to see this</translation>
    </message>
    <message>
        <location filename="../src/report/DailyReportVerdict.cpp" line="22"/>
        <source>进度稳稳的，偶尔看看浪花</source>
        <translation>Steady progress, the odd look at the waves</translation>
    </message>
    <message>
        <location filename="../src/report/DailyReportVerdict.cpp" line="24"/>
        <source>摸鱼和工作旗鼓相当，WLB 本 B</source>
        <translation>Work and slacking neck and neck: work-life balance, nailed</translation>
    </message>
    <message>
        <location filename="../src/report/DailyReportVerdict.cpp" line="26"/>
        <source>风平浪静，身心刚刚好</source>
        <translation>Calm seas, body and mind just right</translation>
    </message>
    <message>
        <location filename="../src/report/DailyReportVerdict.cpp" line="28"/>
        <source>我说怎么今天手上有点儿鱼腥味……</source>
        <translation>No wonder my hands smell a bit fishy today…</translation>
    </message>
    <message>
        <location filename="../src/report/DailyReportVerdict.cpp" line="30"/>
        <source>海里泡皱了，明天再上岸也不迟</source>
        <translation>Wrinkled from the sea; back on shore tomorrow will do</translation>
    </message>
</context>
<context>
    <name>DailyReportView</name>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="16"/>
        <source>今日摸鱼报告分享图</source>
        <translation>Today&apos;s slacking report</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="35"/>
        <source>选择显示的应用</source>
        <translation>Apps to show</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="48"/>
        <source>滚动</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="108"/>
        <source>今日摸鱼报告</source>
        <translation>Today&apos;s slacking report</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="119"/>
        <location filename="../src/views/qml/DailyReportView.qml" line="122"/>
        <source>正在生成报告图片...</source>
        <translation>Making the report picture...</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="135"/>
        <source>显示当日总结</source>
        <translation>Show the day&apos;s verdict</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="145"/>
        <location filename="../src/views/qml/DailyReportView.qml" line="147"/>
        <source>刷新分享图</source>
        <translation>Refresh the picture</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="154"/>
        <source>已复制！</source>
        <translation>Copied!</translation>
    </message>
    <message>
        <location filename="../src/views/qml/DailyReportView.qml" line="154"/>
        <source>复制图片到剪贴板</source>
        <translation>Copy the picture</translation>
    </message>
</context>
<context>
    <name>IgnoredAppsSettingsView</name>
    <message>
        <location filename="../src/views/qml/IgnoredAppsSettingsView.qml" line="25"/>
        <source>已忽略的应用</source>
        <translation>Ignored apps</translation>
    </message>
    <message>
        <location filename="../src/views/qml/IgnoredAppsSettingsView.qml" line="32"/>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../src/views/qml/IgnoredAppsSettingsView.qml" line="38"/>
        <source>暂无忽略的应用</source>
        <translation>No ignored apps</translation>
    </message>
    <message>
        <location filename="../src/views/qml/IgnoredAppsSettingsView.qml" line="38"/>
        <source>点击应用可恢复统计：</source>
        <translation>Restore an app to count it again:</translation>
    </message>
    <message>
        <location filename="../src/views/qml/IgnoredAppsSettingsView.qml" line="78"/>
        <location filename="../src/views/qml/IgnoredAppsSettingsView.qml" line="82"/>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="67"/>
        <source>今·日·摸·鱼·率</source>
        <translation>Today&apos;s slacking rate</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="73"/>
        <source>今日摸鱼率</source>
        <translation>Today&apos;s slacking rate</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="108"/>
        <location filename="../src/views/qml/MenuBarView.qml" line="115"/>
        <location filename="../src/views/qml/MenuBarView.qml" line="128"/>
        <source>分享战报</source>
        <translation>Share the report</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="153"/>
        <source>工作时长</source>
        <translation>Work time</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="155"/>
        <source>设置主力工作应用</source>
        <translation>Choose your work apps</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="165"/>
        <source>在下方摸鱼列表中捞取主力工作应用</source>
        <translation>Pick your work apps from the slacking list below</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="187"/>
        <source>摸鱼时长</source>
        <translation>Slacking time</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="189"/>
        <source>已忽略的应用</source>
        <translation>Ignored apps</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="199"/>
        <source>暂无使用数据，请摸一会儿鱼再回来</source>
        <translation>No usage yet: slack a little and come back</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="237"/>
        <source>发现新版本哟~</source>
        <translation>A new version is out~</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="252"/>
        <source> 立即更新 </source>
        <translation> Update now </translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="258"/>
        <source> 稍后提醒 </source>
        <translation> Remind me later </translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="284"/>
        <source>应用设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="299"/>
        <source>支持开发者</source>
        <translation>Support the developer</translation>
    </message>
    <message>
        <location filename="../src/views/qml/MenuBarView.qml" line="305"/>
        <source>请我喝一杯咖啡</source>
        <translation>Buy me a coffee</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="86"/>
        <source>欢迎使用 Quillet</source>
        <translation>Welcome to Quillet</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="18"/>
        <source>Quillet - 欢迎使用</source>
        <translation>Quillet - Welcome</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="97"/>
        <location filename="../src/views/qml/OnboardingView.qml" line="100"/>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="115"/>
        <location filename="../src/views/qml/OnboardingView.qml" line="121"/>
        <source>帮助鱼鱼变得更聪明</source>
        <translation>Help the fish get smarter</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="116"/>
        <source>开启后我们收集Quillet本体的使用情况，但绝不偷看你的摸鱼记录哦~</source>
        <translation>When on, we learn how Quillet itself is used, but we never peek at your records~</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="133"/>
        <source>授予浏览器自动化权限</source>
        <translation>Allow browser automation</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="134"/>
        <source>为统计网页时长，请在「系统设置 → 隐私与安全性 → 自动化」中勾选 Chrome / Safari / Edge</source>
        <translation>To count time on websites, tick Chrome / Safari / Edge under System Settings → Privacy &amp; Security → Automation</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="139"/>
        <source>同意授权</source>
        <translation>Allow</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="146"/>
        <source>勾选浏览器</source>
        <translation>Choose browsers</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="159"/>
        <source>选择你的主力工作应用</source>
        <translation>Choose your main work applications</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="160"/>
        <source>我们帮你勾选了常用的效率工具，它们的使用时长会被当作「认真工作」。当然，之后随时都能改主意～</source>
        <translation>We picked the usual productivity tools for you; their time counts as &quot;real work&quot;. You can change your mind any time~</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="173"/>
        <source>没有检测到正在运行的应用</source>
        <translation>No running applications found</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="183"/>
        <source>滚动</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="216"/>
        <location filename="../src/views/qml/OnboardingView.qml" line="218"/>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../src/views/qml/OnboardingView.qml" line="222"/>
        <source>开始使用</source>
        <translation>Get started</translation>
    </message>
</context>
<context>
    <name>PageDots</name>
    <message>
        <location filename="../src/views/qml/PageDots.qml" line="12"/>
        <source>第 %1 页，共 2 页</source>
        <translation>Page %1 of 2</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <location filename="../src/views/qml/SettingsView.qml" line="27"/>
        <source>设置主力工作应用</source>
        <translation>Choose your work apps</translation>
    </message>
    <message>
        <location filename="../src/views/qml/SettingsView.qml" line="34"/>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../src/views/qml/SettingsView.qml" line="41"/>
        <source>从运行中的或今日使用过的应用中选择</source>
        <translation>Choose from running apps and apps used today</translation>
    </message>
</context>
<context>
    <name>StatusItem</name>
    <message>
        <location filename="../src/platform/SystemTrayStatusItem.cpp" line="25"/>
        <source>打开 Quillet</source>
        <translation>Open Quillet</translation>
    </message>
    <message>
        <location filename="../src/platform/SystemTrayStatusItem.cpp" line="30"/>
        <source>离开鱼鱼</source>
        <translation>Quit Quillet</translation>
    </message>
    <message>
        <location filename="../src/platform/SystemTrayStatusItem.cpp" line="75"/>
        <source>恢复计时</source>
        <translation>Resume counting</translation>
    </message>
    <message>
        <location filename="../src/platform/SystemTrayStatusItem.cpp" line="76"/>
        <source>暂停计时</source>
        <translation>Pause counting</translation>
    </message>
</context>
<context>
    <name>TrayIconSetting</name>
    <message>
        <location filename="../src/ui/TrayIconSetting.cpp" line="43"/>
        <source>托盘图标</source>
        <translation>Tray icon</translation>
    </message>
    <message>
        <location filename="../src/ui/TrayIconSetting.cpp" line="48"/>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <location filename="../src/ui/TrayIconSetting.cpp" line="49"/>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <location filename="../src/ui/TrayIconSetting.cpp" line="50"/>
        <source>深色</source>
        <translation>Dark</translation>
    </message>
</context>
<context>
    <name>WebsiteRowView</name>
    <message>
        <location filename="../src/views/qml/WebsiteRowView.qml" line="56"/>
        <source>移出工作</source>
        <translation>Remove from work</translation>
    </message>
    <message>
        <location filename="../src/views/qml/WebsiteRowView.qml" line="64"/>
        <source>设为工作</source>
        <translation>Mark as work</translation>
    </message>
    <message>
        <location filename="../src/views/qml/WebsiteRowView.qml" line="72"/>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../src/main.cpp" line="28"/>
        <source>统计今天每个应用的使用时长，并在托盘图标上显示摸鱼比例。</source>
        <translation>Counts today&apos;s time per application and shows the slacking share in the tray icon.</translation>
    </message>
</context>
<context>
    <name>quillet::AboutViewModel</name>
    <message>
        <location filename="../src/ui/AboutViewModel.cpp" line="18"/>
        <source>版本 </source>
        <translation>Version </translation>
    </message>
    <message>
        <location filename="../src/ui/AboutViewModel.cpp" line="24"/>
        <source>感谢每一位用 Quillet 记录时间的朋友。你的每一条反馈，都让这条小鱼游得更好。</source>
        <translation>Thanks to everyone who keeps time with Quillet. Every piece of feedback helps this little fish swim better.</translation>
    </message>
</context>
<context>
    <name>quillet::AppRowModel</name>
    <message>
        <location filename="../src/ui/AppRowModel.cpp" line="29"/>
        <source>网页统计</source>
        <translation>Websites</translation>
    </message>
    <message>
        <location filename="../src/ui/AppRowModel.cpp" line="63"/>
        <source>收起</source>
        <translation>Show less</translation>
    </message>
    <message>
        <location filename="../src/ui/AppRowModel.cpp" line="63"/>
        <source>所有网页</source>
        <translation>All websites</translation>
    </message>
</context>
<context>
    <name>quillet::AppSettingsViewModel</name>
    <message>
        <location filename="../src/ui/AppSettingsViewModel.cpp" line="70"/>
        <source>正在检查更新...</source>
        <translation>Checking for updates...</translation>
    </message>
    <message>
        <location filename="../src/ui/AppSettingsViewModel.cpp" line="70"/>
        <source>马上检查更新</source>
        <translation>Check for updates now</translation>
    </message>
    <message>
        <location filename="../src/ui/AppSettingsViewModel.cpp" line="75"/>
        <source>当前版本: </source>
        <translation>Current version: </translation>
    </message>
</context>
<context>
    <name>quillet::AppcastUpdater</name>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="91"/>
        <source>更新源地址无效: %1</source>
        <translation>Invalid update feed address: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="159"/>
        <source>更新源超过 %1 字节</source>
        <translation>The update feed is larger than %1 bytes</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="163"/>
        <source>更新源回答 HTTP %1</source>
        <translation>The update feed answered HTTP %1</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="174"/>
        <source>无法读取更新源: %1</source>
        <translation>Cannot read the update feed: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="186"/>
        <source>当前已是最新版本</source>
        <translation>You&apos;re up to date</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="187"/>
        <source>Quillet %1 是目前最新的版本。</source>
        <translation>Quillet %1 is the newest version.</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="188"/>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="202"/>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="217"/>
        <source>好</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="200"/>
        <source>发现新版本 Quillet %1</source>
        <translation>Quillet %1 is available</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="201"/>
        <source>当前版本: %1</source>
        <translation>Current version: %1</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="205"/>
        <source>可以在下载页面获取新版本。</source>
        <translation>Get the new version from the download page.</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="206"/>
        <source>前往下载页</source>
        <translation>Open the download page</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="206"/>
        <source>以后再说</source>
        <translation>Later</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/AppcastUpdater.cpp" line="217"/>
        <source>检查更新失败</source>
        <translation>Update check failed</translation>
    </message>
</context>
<context>
    <name>quillet::BrowserAppleScript</name>
    <message>
        <location filename="../src/web/BrowserAppleScript.cpp" line="327"/>
        <source>需要自动化权限</source>
        <translation>Automation permission needed</translation>
    </message>
    <message>
        <location filename="../src/web/BrowserAppleScript.cpp" line="328"/>
        <source>Quillet统计网页时长需要获得「自动化权限」</source>
        <translation>Quillet needs the automation permission to count time on websites</translation>
    </message>
    <message>
        <location filename="../src/web/BrowserAppleScript.cpp" line="329"/>
        <source>打开系统偏好设置</source>
        <translation>Open System Settings</translation>
    </message>
    <message>
        <location filename="../src/web/BrowserAppleScript.cpp" line="329"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>quillet::ForegroundAccessHint</name>
    <message>
        <location filename="../src/ui/ForegroundAccessHint.cpp" line="28"/>
        <source>需要启用 GNOME 扩展才能识别前台应用，请在终端运行：</source>
        <translation>Quillet needs its GNOME extension enabled to see the application in front. Run in a terminal:</translation>
    </message>
    <message>
        <location filename="../src/ui/ForegroundAccessHint.cpp" line="31"/>
        <source>需要安装 GNOME 扩展才能识别前台应用，安装后请重新登录</source>
        <translation>Quillet needs its GNOME extension installed to see the application in front. Log out and in again after installing it.</translation>
    </message>
    <message>
        <location filename="../src/ui/ForegroundAccessHint.cpp" line="32"/>
        <source>需要安装 GNOME 扩展才能识别前台应用，请在终端运行下面的命令，然后重新登录：</source>
        <translation>Quillet needs its GNOME extension installed to see the application in front. Run this in a terminal, then log out and in again:</translation>
    </message>
    <message>
        <location filename="../src/ui/ForegroundAccessHint.cpp" line="35"/>
        <source>GNOME 扩展出错，暂时无法识别前台应用</source>
        <translation>Quillet's GNOME extension failed; the application in front cannot be seen for now.</translation>
    </message>
</context>
<context>
    <name>quillet::LocationCheck</name>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="65"/>
        <source>应用位置提醒</source>
        <translation>Application location</translation>
    </message>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="68"/>
        <source>检测到Quillet运行在外部存储设备上（如 U 盘、移动硬盘等）。</source>
        <translation>Quillet is running from an external storage device (a USB stick, an external disk, ...).</translation>
    </message>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="70"/>
        <source>为了避免应用意外崩溃，强烈建议：</source>
        <translation>To keep it from crashing unexpectedly, we strongly recommend:</translation>
    </message>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="71"/>
        <source>1. 将应用拖拽到「应用程序」文件夹</source>
        <translation>1. Move the application into your applications folder</translation>
    </message>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="72"/>
        <source>2. 从「应用程序」文件夹重新启动应用</source>
        <translation>2. Start it again from the applications folder</translation>
    </message>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="74"/>
        <source>从外部设备运行可能导致设备移除时应用崩溃。</source>
        <translation>Running from an external device can make the application crash when the device is removed.</translation>
    </message>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="77"/>
        <source>我知道了</source>
        <translation>Got it</translation>
    </message>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="77"/>
        <source>打开应用程序文件夹</source>
        <translation>Open the applications folder</translation>
    </message>
    <message>
        <location filename="../src/app/LocationCheck.cpp" line="77"/>
        <source>不再提醒</source>
        <translation>Don&apos;t remind me again</translation>
    </message>
</context>
<context>
    <name>quillet::MenuBarAppManager</name>
    <message>
        <location filename="../src/app/MenuBarAppManager.cpp" line="233"/>
        <source>Quillet - 欢迎使用</source>
        <translation>Quillet - Welcome</translation>
    </message>
    <message>
        <location filename="../src/app/MenuBarAppManager.cpp" line="274"/>
        <source>今日摸鱼报告分享图</source>
        <translation>Today&apos;s slacking report</translation>
    </message>
    <message>
        <location filename="../src/app/MenuBarAppManager.cpp" line="287"/>
        <source>关于</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>quillet::MenuBarViewModel</name>
    <message>
        <location filename="../src/ui/MenuBarViewModel.cpp" line="97"/>
        <source>恢复计时</source>
        <translation>Resume counting</translation>
    </message>
    <message>
        <location filename="../src/ui/MenuBarViewModel.cpp" line="97"/>
        <source>暂停计时</source>
        <translation>Pause counting</translation>
    </message>
    <message>
        <location filename="../src/ui/MenuBarViewModel.cpp" line="119"/>
        <location filename="../src/ui/MenuBarViewModel.cpp" line="124"/>
        <source>收起</source>
        <translation>Show less</translation>
    </message>
    <message>
        <location filename="../src/ui/MenuBarViewModel.cpp" line="119"/>
        <location filename="../src/ui/MenuBarViewModel.cpp" line="124"/>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <location filename="../src/ui/MenuBarViewModel.cpp" line="137"/>
        <source>版本 </source>
        <translation>Version </translation>
    </message>
    <message>
        <location filename="../src/ui/MenuBarViewModel.cpp" line="137"/>
        <source> 已可用</source>
        <translation> is available</translation>
    </message>
</context>
<context>
    <name>quillet::OnboardingViewModel</name>
    <message>
        <location filename="../src/ui/OnboardingViewModel.cpp" line="32"/>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>quillet::StoreUnavailableAlert</name>
    <message>
        <location filename="../src/app/StoreUnavailableAlert.cpp" line="24"/>
        <source>数据无法保存</source>
        <translation>Data cannot be saved</translation>
    </message>
    <message>
        <location filename="../src/app/StoreUnavailableAlert.cpp" line="27"/>
        <source>无法打开数据文件 %1（%2）。</source>
        <translation>The data file %1 could not be opened (%2).</translation>
    </message>
    <message>
        <location filename="../src/app/StoreUnavailableAlert.cpp" line="28"/>
        <source>本次运行统计的时间不会被保存；之前保存的数据完好无损。</source>
        <translation>Time counted in this run will not be kept; the data saved before is untouched.</translation>
    </message>
    <message>
        <location filename="../src/app/StoreUnavailableAlert.cpp" line="29"/>
        <source>请检查磁盘空间和文件夹权限，然后重新启动 Quillet。</source>
        <translation>Check the free disk space and the folder&apos;s permissions, then start Quillet again.</translation>
    </message>
    <message>
        <location filename="../src/app/StoreUnavailableAlert.cpp" line="32"/>
        <source>我知道了</source>
        <translation>Got it</translation>
    </message>
</context>
<context>
    <name>quillet::UpdateManager</name>
    <message>
        <location filename="../src/services/UpdateManager.cpp" line="120"/>
        <source>Update Available</source>
        <comment>Test localization</comment>
        <translation>Update Available</translation>
    </message>
</context>
</TS>
