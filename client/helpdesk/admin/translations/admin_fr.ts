<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Admin</name>
    <message>
        <location filename="../group_wizard.cpp" line="29"/>
        <source>The name used to refer to this group</source>
        <translation>Le nom qui désigne ce groupe</translation>
    </message>
    <message>
        <location filename="../group_wizard.cpp" line="31"/>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <location filename="../group_wizard.cpp" line="32"/>
        <location filename="../user_wizard.cpp" line="54"/>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <location filename="../group_wizard.cpp" line="33"/>
        <location filename="../user_wizard.cpp" line="55"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../group_wizard.cpp" line="34"/>
        <location filename="../user_wizard.cpp" line="56"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../group_wizard.cpp" line="44"/>
        <source>New Group</source>
        <translation>Nouveau groupe</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="73"/>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="74"/>
        <source>Contact Info</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="75"/>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="76"/>
        <location filename="../profile_window.cpp" line="224"/>
        <location filename="../user_window.cpp" line="25"/>
        <location filename="../user_window.cpp" line="85"/>
        <source>File As</source>
        <translation>Classer sous</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="77"/>
        <location filename="../profile_window.cpp" line="225"/>
        <location filename="../user_window.cpp" line="26"/>
        <location filename="../user_window.cpp" line="86"/>
        <source>First Name</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="78"/>
        <location filename="../profile_window.cpp" line="226"/>
        <location filename="../user_window.cpp" line="27"/>
        <location filename="../user_window.cpp" line="87"/>
        <source>Last Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="79"/>
        <location filename="../profile_window.cpp" line="227"/>
        <location filename="../user_window.cpp" line="29"/>
        <location filename="../user_window.cpp" line="88"/>
        <source>Job Title</source>
        <translation>Fonction</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="80"/>
        <location filename="../profile_window.cpp" line="228"/>
        <location filename="../system_settings_window.cpp" line="194"/>
        <location filename="../user_window.cpp" line="28"/>
        <location filename="../user_window.cpp" line="89"/>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="81"/>
        <location filename="../profile_window.cpp" line="231"/>
        <location filename="../user_window.cpp" line="30"/>
        <location filename="../user_window.cpp" line="90"/>
        <location filename="../user_wizard.cpp" line="52"/>
        <source>Email</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="82"/>
        <location filename="../profile_window.cpp" line="232"/>
        <location filename="../user_window.cpp" line="31"/>
        <location filename="../user_window.cpp" line="91"/>
        <source>Work Phone</source>
        <translation>Tél. professionnel</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="83"/>
        <location filename="../profile_window.cpp" line="233"/>
        <location filename="../user_window.cpp" line="32"/>
        <location filename="../user_window.cpp" line="92"/>
        <source>Home Phone</source>
        <translation>Tél. personnel</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="84"/>
        <location filename="../profile_window.cpp" line="234"/>
        <location filename="../user_window.cpp" line="33"/>
        <location filename="../user_window.cpp" line="93"/>
        <source>Mobile Phone</source>
        <translation>Tél. portable</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="85"/>
        <location filename="../profile_window.cpp" line="235"/>
        <location filename="../user_window.cpp" line="34"/>
        <location filename="../user_window.cpp" line="94"/>
        <source>Fax Number</source>
        <translation>Télécopie</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="86"/>
        <location filename="../profile_window.cpp" line="236"/>
        <location filename="../user_window.cpp" line="35"/>
        <location filename="../user_window.cpp" line="95"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="87"/>
        <source>Signature</source>
        <translation>Signature</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="88"/>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="89"/>
        <source>The email address to send messages to on your SMS gateway</source>
        <translation>L&apos;adresse électronique à laquelle envoyer les messages sur votre passerelle SMS</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="94"/>
        <source>Your Profile</source>
        <translation>Votre profil</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="111"/>
        <source>Save grid customizations</source>
        <translation>Enregistrer la personnalisation des grilles</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="112"/>
        <source>Poll server every</source>
        <translation>Interroger le serveur toutes les</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="113"/>
        <source>Check this box if you want VEX Tray Agent to check for new mail and alerts on your server periodically</source>
        <translation>Cochez cette case pour que VEX Tray Agent vérifie régulièrement les nouveaux messages et les alertes sur votre serveur</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="115"/>
        <source>This determines how often VEX Tray Agent will check for new information on your VEX Server</source>
        <translation>Fixe la fréquence à laquelle VEX Tray Agent vérifie les nouvelles informations sur votre serveur VEX</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="117"/>
        <source>If you want VEX Tray Agent to play a sound when new mail is available on your VEX Server, you can provide the location of an alert sound file (in WAV format) here</source>
        <translation>Pour que VEX Tray Agent joue un son à l&apos;arrivée de nouveaux messages sur votre serveur VEX, indiquez ici l&apos;emplacement d&apos;un fichier son d&apos;alerte (au format WAV)</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="120"/>
        <source>Old style dialogs (check this if you have trouble saving file attachments or log files)</source>
        <translation>Boîtes de dialogue classiques (à cocher si vous avez du mal à enregistrer des pièces jointes ou des fichiers journaux)</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="123"/>
        <source>Grids</source>
        <translation>Grilles</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="125"/>
        <source>By default, VEX Deskhub will save any customizations that you make to the grids (such as changing the sort order or grouping).</source>
        <translation>Par défaut, VEX Deskhub enregistre toutes les personnalisations que vous apportez aux grilles (par exemple l&apos;ordre de tri ou le regroupement).</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="128"/>
        <source>You can disable this behavior (which will make the software run more quickly) or reset the grids so that these display information using the default views.</source>
        <translation>Vous pouvez désactiver ce comportement (le logiciel sera alors plus rapide) ou réinitialiser les grilles pour qu&apos;elles affichent les informations selon les vues par défaut.</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="135"/>
        <source>Reset grids...</source>
        <translation>Réinitialiser les grilles...</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="143"/>
        <source>Poll settings</source>
        <translation>Interrogation du serveur</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="153"/>
        <source>Alert Sound</source>
        <translation>Son d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="157"/>
        <source>Dialogs</source>
        <translation>Boîtes de dialogue</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="164"/>
        <source>Customization Options</source>
        <translation>Options de personnalisation</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="64"/>
        <location filename="../system_settings_window.cpp" line="285"/>
        <source>Running VEX Server diagnostics</source>
        <translation>Diagnostic du serveur VEX en cours</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="66"/>
        <source>The diagnostics did not find any problem with the configuration of your VEX Server.</source>
        <translation>Le diagnostic n&apos;a détecté aucun problème dans la configuration de votre serveur VEX.</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="68"/>
        <source>Error: Unable to access the VEX Server working directory.</source>
        <translation>Erreur : impossible d&apos;accéder au dossier de travail du serveur VEX.</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="69"/>
        <source>VEX Server discovered one or more problems during the diagnostic test which will prevent your VEX Server from functioning correctly.</source>
        <translation>Le diagnostic a détecté un ou plusieurs problèmes qui empêcheront votre serveur VEX de fonctionner correctement.</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="72"/>
        <source>It is recommended that you correct these issues, or contact your VEX Server support desk if you require assistance.</source>
        <translation>Nous vous conseillons de corriger ces problèmes ou, si vous avez besoin d&apos;aide, de contacter le support de votre serveur VEX.</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="75"/>
        <source>Server diagnostics complete</source>
        <translation>Diagnostic du serveur terminé</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="165"/>
        <source>SMTP Server</source>
        <translation>Serveur SMTP</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="166"/>
        <source>The name or address of your mail server, for example mail.example.com</source>
        <translation>Le nom ou l&apos;adresse de votre serveur de messagerie, par exemple mail.example.com</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="167"/>
        <source>SMTP Port</source>
        <translation>Port SMTP</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="169"/>
        <source>SMTP Username</source>
        <translation>Utilisateur SMTP</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="170"/>
        <source>Leave empty when your mail server needs no login</source>
        <translation>Laissez vide si votre serveur de messagerie ne demande pas d&apos;identification</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="171"/>
        <source>SMTP Password</source>
        <translation>Mot de passe SMTP</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="174"/>
        <source>Wrap Text</source>
        <translation>Renvoyer le texte à la ligne</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="175"/>
        <source>Line Length</source>
        <translation>Longueur de ligne</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="178"/>
        <source>Alert Notification</source>
        <translation>Notification des alertes</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="180"/>
        <source>Deliver To</source>
        <translation>Destinataire</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="181"/>
        <source>The address alerts are mailed to, for example it-team@example.com</source>
        <translation>L&apos;adresse à laquelle les alertes sont envoyées, par exemple equipe-it@example.com</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="182"/>
        <source>From Address</source>
        <translation>Adresse de l&apos;expéditeur</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="183"/>
        <source>The sender address of alert mails, for example alerts@example.com</source>
        <translation>L&apos;adresse d&apos;expéditeur des messages d&apos;alerte, par exemple alertes@example.com</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="184"/>
        <source>From Name</source>
        <translation>Nom de l&apos;expéditeur</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="185"/>
        <source>Outgoing Email</source>
        <translation>Courrier sortant</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="192"/>
        <source>Sender Name</source>
        <translation>Nom de l&apos;expéditeur</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="193"/>
        <source>The name the help desk&apos;s mails are sent under, for example IT Help Desk</source>
        <translation>Le nom sous lequel partent les messages de l&apos;assistance, par exemple Assistance informatique</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="195"/>
        <source>Sender Address</source>
        <translation>Adresse de l&apos;expéditeur</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="196"/>
        <source>The help desk&apos;s own address, for example helpdesk@example.com</source>
        <translation>L&apos;adresse propre de l&apos;assistance, par exemple assistance@example.com</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="197"/>
        <source>POP Server</source>
        <translation>Serveur POP</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="198"/>
        <source>The server of the help desk&apos;s mailbox, for example pop.example.com</source>
        <translation>Le serveur de la boîte aux lettres de l&apos;assistance, par exemple pop.example.com</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="199"/>
        <source>POP Port</source>
        <translation>Port POP</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="201"/>
        <source>POP Username</source>
        <translation>Utilisateur POP</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="202"/>
        <source>POP Password</source>
        <translation>Mot de passe POP</translation>
    </message>
    <message>
        <source>Type the password for this server</source>
        <translation>Tapez le mot de passe de ce serveur</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="205"/>
        <source>Check mail automatically</source>
        <translation>Relever le courrier automatiquement</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="206"/>
        <source>every</source>
        <translation>toutes les</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="148"/>
        <location filename="../system_settings_window.cpp" line="208"/>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="209"/>
        <source>Delete mail from server</source>
        <translation>Supprimer le courrier du serveur</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="210"/>
        <source>after</source>
        <translation>après</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="212"/>
        <source>days</source>
        <translation>jours</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="213"/>
        <source>Helpdesk Personality</source>
        <translation>Identité de l&apos;assistance</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="221"/>
        <source>Call tracking tag name</source>
        <translation>Libellé du numéro de suivi</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="224"/>
        <source>Call tracking tag message</source>
        <translation>Message du numéro de suivi</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="225"/>
        <source>Helpcall Handling</source>
        <translation>Traitement des appels</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="232"/>
        <source>Default Currency</source>
        <translation>Devise par défaut</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="233"/>
        <source>For example EUR or USD</source>
        <translation>Par exemple EUR ou USD</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="234"/>
        <source>Currency Symbol</source>
        <translation>Symbole monétaire</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="235"/>
        <source>Diagnostics</source>
        <translation>Diagnostic</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="236"/>
        <source>Run Diagnostics</source>
        <translation>Lancer le diagnostic</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="245"/>
        <source>Misc</source>
        <translation>Divers</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="24"/>
        <location filename="../user_window.cpp" line="84"/>
        <location filename="../user_wizard.cpp" line="51"/>
        <source>User Name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="36"/>
        <location filename="../user_window.cpp" line="96"/>
        <source>Notes</source>
        <translation>Remarques</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="101"/>
        <source>User Details</source>
        <translation>Détails de l&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="112"/>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="114"/>
        <source>Administration</source>
        <translation>Administration</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="114"/>
        <source>Calendar</source>
        <translation>Agenda</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="115"/>
        <source>Helpdesk</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="115"/>
        <source>Inventory</source>
        <translation>Inventaire</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="116"/>
        <source>Report Loom</source>
        <translation>Report Loom</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="129"/>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="141"/>
        <source>Rights</source>
        <translation>Droits</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="42"/>
        <source>Automatic password</source>
        <translation>Mot de passe automatique</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="43"/>
        <source>VEX Server makes a password and mails it to the user</source>
        <translation>Le serveur VEX crée un mot de passe et l&apos;envoie par courriel à l&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="44"/>
        <source>The name the user logs on with</source>
        <translation>Le nom avec lequel l&apos;utilisateur se connecte</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="46"/>
        <source>Enter the user name and e-mail address of the new user. The new user has no module rights until you give them in his window.</source>
        <translation>Saisissez le nom d&apos;utilisateur et l&apos;adresse électronique du nouvel utilisateur. Il n&apos;a aucun droit sur les modules tant que vous ne les lui accordez pas dans sa fenêtre.</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="66"/>
        <source>New User</source>
        <translation>Nouvel utilisateur</translation>
    </message>
    <message>
        <source>New Users</source>
        <translation>Nouveaux utilisateurs</translation>
    </message>
    <message>
        <source>Initial Password</source>
        <translation>Mot de passe initial</translation>
    </message>
    <message>
        <source>The password of a user created without Automatic password, and the one Reset Password gives; he changes it in his profile</source>
        <translation>Le mot de passe d&apos;un utilisateur créé sans Mot de passe automatique, et celui que donne Réinitialiser le mot de passe ; il le change dans son profil</translation>
    </message>
    <message>
        <source>Left empty, there is no initial password: a user created without Automatic password cannot log on until one is given here and his password is reset.</source>
        <translation>Laissé vide, il n&apos;y a pas de mot de passe initial : un utilisateur créé sans Mot de passe automatique ne peut pas se connecter tant qu&apos;il n&apos;en est pas donné un ici et que son mot de passe n&apos;est pas réinitialisé.</translation>
    </message>
</context>
<context>
    <name>vex::client::ChangePasswordDialog</name>
    <message>
        <location filename="../change_password_dialog.cpp" line="69"/>
        <source>Confirmation password differs from new password</source>
        <translation>La confirmation diffère du nouveau mot de passe</translation>
    </message>
    <message>
        <location filename="../change_password_dialog.cpp" line="70"/>
        <source>Invalid password supplied</source>
        <translation>Le mot de passe indiqué n&apos;est pas valable</translation>
    </message>
    <message>
        <location filename="../change_password_dialog.cpp" line="81"/>
        <source>Change Password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <location filename="../change_password_dialog.cpp" line="82"/>
        <source>Old Password</source>
        <translation>Ancien mot de passe</translation>
    </message>
    <message>
        <location filename="../change_password_dialog.cpp" line="83"/>
        <source>New Password</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message>
        <location filename="../change_password_dialog.cpp" line="84"/>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../change_password_dialog.cpp" line="85"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../change_password_dialog.cpp" line="86"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>vex::client::GroupWindow</name>
    <message>
        <location filename="../group_window.cpp" line="85"/>
        <location filename="../group_window.cpp" line="148"/>
        <source>Group Details</source>
        <translation>Détails du groupe</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="130"/>
        <source>Are you sure you want to delete this group?</source>
        <translation>Voulez-vous vraiment supprimer ce groupe ?</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="132"/>
        <source>Deleting group</source>
        <translation>Suppression du groupe</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="149"/>
        <location filename="../group_window.cpp" line="164"/>
        <source>Group Name</source>
        <translation>Nom du groupe</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="159"/>
        <location filename="../group_window.cpp" line="166"/>
        <source>User Name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="159"/>
        <location filename="../group_window.cpp" line="167"/>
        <source>File As</source>
        <translation>Classer sous</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="165"/>
        <source>The name used to refer to this group</source>
        <translation>Le nom qui désigne ce groupe</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="168"/>
        <source>Getting users</source>
        <translation>Lecture des utilisateurs</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="169"/>
        <source>No users defined</source>
        <translation>Aucun utilisateur</translation>
    </message>
    <message>
        <location filename="../group_window.cpp" line="170"/>
        <source>Rows %1 to %2 of %3 total</source>
        <translation>Lignes %1 à %2 sur %3 au total</translation>
    </message>
</context>
<context>
    <name>vex::client::GroupWizard</name>
    <message>
        <location filename="../group_wizard.cpp" line="50"/>
        <location filename="../group_wizard.cpp" line="69"/>
        <source>New Group</source>
        <translation>Nouveau groupe</translation>
    </message>
</context>
<context>
    <name>vex::client::ProfileWindow</name>
    <message>
        <location filename="../profile_window.cpp" line="174"/>
        <source>Alert Sound</source>
        <translation>Son d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="175"/>
        <source>Wave files (*.wav)</source>
        <translation>Fichiers son (*.wav)</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="192"/>
        <source>Your Profile</source>
        <translation>Votre profil</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="217"/>
        <source>Password changed successfully</source>
        <translation>Le mot de passe a été changé</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="223"/>
        <source>General Information</source>
        <translation>Informations générales</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="230"/>
        <source>Contact Information</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="250"/>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="251"/>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="252"/>
        <source>Reset Password</source>
        <translation>Réinitialiser le mot de passe</translation>
    </message>
    <message>
        <location filename="../profile_window.cpp" line="253"/>
        <source>Change your password</source>
        <translation>Changer votre mot de passe</translation>
    </message>
</context>
<context>
    <name>vex::client::SystemSettingsWindow</name>
    <message>
        <location filename="../system_settings_window.cpp" line="319"/>
        <source>Another administrator changed these settings since you opened this window: %1. Nothing was saved. The window shows your values for them and the others as they are now: press OK again to save yours.</source>
        <translation>Un autre administrateur a modifié ces paramètres depuis que vous avez ouvert cette fenêtre : %1. Rien n&apos;a été enregistré. La fenêtre montre vos valeurs pour ceux-ci et les autres tels qu&apos;ils sont maintenant : cliquez de nouveau sur OK pour enregistrer les vôtres.</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="275"/>
        <source>Saving system settings</source>
        <translation>Enregistrement des paramètres du système</translation>
    </message>
    <message>
        <source>The POP password is kept only for the server, port and user it was typed for. Type the password for this mailbox, or turn off checking mail automatically.</source>
        <translation>Le mot de passe POP n&apos;est gardé que pour le serveur, le port et l&apos;utilisateur pour lesquels il a été tapé. Tapez le mot de passe de cette boîte aux lettres, ou désactivez la vérification automatique du courrier.</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="305"/>
        <source>System Settings</source>
        <translation>Paramètres du système</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="307"/>
        <source>Outgoing Email</source>
        <translation>Courrier sortant</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="308"/>
        <source>Helpdesk</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="309"/>
        <source>Helpcalls</source>
        <translation>Appels d&apos;assistance</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="310"/>
        <source>Miscellaneous</source>
        <translation>Divers</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="311"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="312"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../system_settings_window.cpp" line="313"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>vex::client::UserWindow</name>
    <message>
        <source>Getting user rights</source>
        <translation>Lecture des droits de l&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="152"/>
        <location filename="../user_window.cpp" line="218"/>
        <source>User Details</source>
        <translation>Détails de l&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="189"/>
        <source>Are you sure you want to delete this VEX user?</source>
        <translation>Voulez-vous vraiment supprimer cet utilisateur VEX ?</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="208"/>
        <source>The password cannot be reset while VEX Server has no initial password.</source>
        <translation>Le mot de passe ne peut pas être réinitialisé tant que le serveur VEX n&apos;a pas de mot de passe initial.</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="212"/>
        <source>User&apos;s Password reset successfully</source>
        <translation>Le mot de passe de l&apos;utilisateur a été réinitialisé</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="231"/>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="232"/>
        <source>Rights</source>
        <translation>Droits</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="233"/>
        <source>Reset Password</source>
        <translation>Réinitialiser le mot de passe</translation>
    </message>
    <message>
        <location filename="../user_window.cpp" line="234"/>
        <source>Reset the user&apos;s password</source>
        <translation>Réinitialiser le mot de passe de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>An administrator gives it in Tools &gt; Settings, on the Miscellaneous page.</source>
        <translation>Un administrateur le donne dans Outils &gt; Paramètres, à la page Divers.</translation>
    </message>
</context>
<context>
    <name>vex::client::UserWizard</name>
    <message>
        <location filename="../user_wizard.cpp" line="73"/>
        <location filename="../user_wizard.cpp" line="127"/>
        <source>User Wizard</source>
        <translation>Assistant utilisateur</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="95"/>
        <source>You must specify a valid email address to send the password to.</source>
        <translation>Vous devez indiquer une adresse électronique valable à laquelle envoyer le mot de passe.</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="106"/>
        <source>VEX Server encountered a problem sending the user&apos;s password, when connecting to your mail server.</source>
        <translation>Le serveur VEX a rencontré un problème en se connectant à votre serveur de messagerie pour envoyer le mot de passe de l&apos;utilisateur.</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="108"/>
        <source>The user has not been created.</source>
        <translation>L&apos;utilisateur n&apos;a pas été créé.</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="116"/>
        <source>This may be because the SMTP settings for your mail server have not been configured correctly in VEX Server yet.</source>
        <translation>Les paramètres SMTP de votre serveur de messagerie ne sont peut-être pas encore correctement configurés dans le serveur VEX.</translation>
    </message>
    <message>
        <location filename="../user_wizard.cpp" line="118"/>
        <source>Do you want to edit your mail server settings now?</source>
        <translation>Voulez-vous modifier maintenant les paramètres de votre serveur de messagerie ?</translation>
    </message>
</context>
</TS>
