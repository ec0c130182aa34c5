<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Alerts</name>
    <message>
        <location filename="../alert_advice.cpp" line="29"/>
        <source>The primary bus type for this machine differs from that stored in your inventory.</source>
        <translation>Le type de bus principal de cette machine diffère de celui enregistré dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="30"/>
        <source>The bios has changed since the last time this machine was audited.</source>
        <translation>Le BIOS a changé depuis le dernier audit de cette machine.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="31"/>
        <source>The bios version has changed since the last time this machine was audited.</source>
        <translation>La version du BIOS a changé depuis le dernier audit de cette machine.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="32"/>
        <source>The operating system installed on this machine differs from that stored in your inventory.</source>
        <translation>Le système d&apos;exploitation installé sur cette machine diffère de celui enregistré dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="33"/>
        <source>The operating system build number has changed since the last time this machine was audited.</source>
        <translation>Le numéro de build du système d&apos;exploitation a changé depuis le dernier audit de cette machine.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="34"/>
        <source>The operating system service pack on this machine has changed.</source>
        <translation>Le service pack du système d&apos;exploitation de cette machine a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="35"/>
        <source>The domain role of this machine has changed.</source>
        <translation>Le rôle de cette machine dans le domaine a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="36"/>
        <source>The registered user of this machine has changed.</source>
        <translation>L&apos;utilisateur enregistré de cette machine a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="37"/>
        <source>The operating system product code has changed since the last time this machine was audited.</source>
        <translation>Le code produit du système d&apos;exploitation a changé depuis le dernier audit de cette machine.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="38"/>
        <source>The operating system suite mask has changed since the last time this machine was audited.</source>
        <translation>Le masque de suite du système d&apos;exploitation a changé depuis le dernier audit de cette machine.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="39"/>
        <source>The operating system version has changed since the last time this machine was audited.</source>
        <translation>La version du système d&apos;exploitation a changé depuis le dernier audit de cette machine.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="40"/>
        <source>The domain that this machine belongs to has changed since the last time this machine was audited.</source>
        <translation>Le domaine auquel appartient cette machine a changé depuis son dernier audit.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="41"/>
        <source>The machine&apos;s Domain participation has changed.</source>
        <translation>L&apos;appartenance de la machine au domaine a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="42"/>
        <source>The amount of physical memory installed in this machine has changed since the last time it was audited.</source>
        <translation>La quantité de mémoire physique installée dans cette machine a changé depuis son dernier audit.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="43"/>
        <source>The interface type of this disk differs from that recorded in your inventory.</source>
        <translation>Le type d&apos;interface de ce disque diffère de celui enregistré dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="44"/>
        <source>The size of this disk differs from that recorded in your inventory.</source>
        <translation>La taille de ce disque diffère de celle enregistrée dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="45"/>
        <source>The amount of video memory for this adapter differs from that recorded in your inventory.</source>
        <translation>La quantité de mémoire vidéo de cette carte diffère de celle enregistrée dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="46"/>
        <source>The type of this processor differs from that recorded in your inventory.</source>
        <translation>Le type de ce processeur diffère de celui enregistré dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="47"/>
        <source>The clock speed of this processor differs from that recorded in your inventory.</source>
        <translation>La fréquence de ce processeur diffère de celle enregistrée dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="48"/>
        <source>The processor revision number differs from that recorded in your inventory.</source>
        <translation>Le numéro de révision du processeur diffère de celui enregistré dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="49"/>
        <source>The level 2 cache size for this processor differs from that recorded in your inventory.</source>
        <translation>La taille du cache de niveau 2 de ce processeur diffère de celle enregistrée dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="50"/>
        <source>The external clock speed of this processor has changed.</source>
        <translation>La fréquence externe de ce processeur a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="51"/>
        <source>The architecture of this processor differs from that recorded in your inventory.</source>
        <translation>L&apos;architecture de ce processeur diffère de celle enregistrée dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="52"/>
        <source>The address width of this processor differs from that recorded in your inventory.</source>
        <translation>La largeur d&apos;adresse de ce processeur diffère de celle enregistrée dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="53"/>
        <source>The type of this network adapter differs from that recorded in your inventory.</source>
        <translation>Le type de cette carte réseau diffère de celui enregistré dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="54"/>
        <source>The MAC address of this network adapter differs from that recorded in your inventory.</source>
        <translation>L&apos;adresse MAC de cette carte réseau diffère de celle enregistrée dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="55"/>
        <source>The publisher of this software has changed.</source>
        <translation>L&apos;éditeur de ce logiciel a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="56"/>
        <source>The product code for this software differs from that recorded in your inventory.</source>
        <translation>Le code produit de ce logiciel diffère de celui enregistré dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="57"/>
        <source>This user that this software is registered to has changed.</source>
        <translation>L&apos;utilisateur au nom duquel ce logiciel est enregistré a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="58"/>
        <source>This company that this software is registered to has changed.</source>
        <translation>La société au nom de laquelle ce logiciel est enregistré a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="59"/>
        <source>The help link for this product has changed.</source>
        <translation>Le lien d&apos;aide de ce produit a changé.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="60"/>
        <source>The product version differs from that recorded in your inventory.</source>
        <translation>La version du produit diffère de celle enregistrée dans votre inventaire.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="61"/>
        <source>A problem was found with the configuration of this device. You should consider reconfiguring this device.</source>
        <translation>Un problème a été détecté dans la configuration de ce périphérique. Il serait bon de le reconfigurer.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="62"/>
        <source>Deskhub has detected a new device on this machine. You should consider either adding this device to your inventory or ignoring it, to prevent this alert from showing in the future.</source>
        <translation>Deskhub a détecté un nouveau périphérique sur cette machine. Ajoutez-le à votre inventaire ou ignorez-le pour que cette alerte ne s&apos;affiche plus.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="63"/>
        <source>Deskhub is unable to locate this device. It is likely that this device was removed or is not functioning properly. You should consider either repairing this device or removing it from your inventory, to prevent this alert from showing in the future.</source>
        <translation>Deskhub ne trouve plus ce périphérique. Il a probablement été retiré ou ne fonctionne pas correctement. Réparez-le ou retirez-le de votre inventaire pour que cette alerte ne s&apos;affiche plus.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="64"/>
        <source>Deskhub has detected new software installed on this machine. You should consider either adding the installation to your inventory or ignoring it, to prevent this alert from showing in the future.</source>
        <translation>Deskhub a détecté un nouveau logiciel installé sur cette machine. Ajoutez l&apos;installation à votre inventaire ou ignorez-la pour que cette alerte ne s&apos;affiche plus.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="65"/>
        <source>Deskhub is unable to locate this software. It is likely that this software was removed or is not functioning properly. You should consider either reinstalling this software or ignoring it, to prevent this alert from showing in the future.</source>
        <translation>Deskhub ne trouve plus ce logiciel. Il a probablement été désinstallé ou ne fonctionne pas correctement. Réinstallez-le ou ignorez-le pour que cette alerte ne s&apos;affiche plus.</translation>
    </message>
    <message>
        <location filename="../alert_advice.cpp" line="66"/>
        <source>You should consider updating the machine details to reflect these changes. If you do not wish to be alerted about changes such as this in the future, you can either ignore alerts of this type or enable smart update, in which case changes will be made automatically, without notifying you.</source>
        <translation>Il serait bon de mettre à jour la fiche de la machine pour tenir compte de ces changements. Si vous ne souhaitez plus être alerté de changements de ce genre, vous pouvez ignorer les alertes de ce type ou activer la mise à jour automatique : les changements seront alors appliqués sans vous avertir.</translation>
    </message>
</context>
<context>
    <name>Lists</name>
    <message>
        <location filename="../machine_windows.cpp" line="30"/>
        <location filename="../machine_windows.cpp" line="47"/>
        <source>Device has been archived</source>
        <translation>Le périphérique a été archivé</translation>
    </message>
</context>
<context>
    <name>Machines</name>
    <message>
        <location filename="../activity_view.cpp" line="18"/>
        <source>Helpcall</source>
        <translation>Appel</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="19"/>
        <source>Task</source>
        <translation>Tâche</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="41"/>
        <location filename="../components_page.cpp" line="132"/>
        <location filename="../machine_window.cpp" line="302"/>
        <location filename="../software_install_window.cpp" line="137"/>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="42"/>
        <location filename="../components_page.cpp" line="100"/>
        <location filename="../components_page.cpp" line="131"/>
        <location filename="../components_page.cpp" line="139"/>
        <location filename="../components_page.cpp" line="151"/>
        <location filename="../components_page.cpp" line="160"/>
        <location filename="../device_window.cpp" line="163"/>
        <location filename="../device_window.cpp" line="289"/>
        <location filename="../machine_window.cpp" line="211"/>
        <location filename="../machine_window.cpp" line="557"/>
        <location filename="../software_install_window.cpp" line="64"/>
        <location filename="../software_install_window.cpp" line="111"/>
        <location filename="../software_page.cpp" line="22"/>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="43"/>
        <location filename="../software_install_window.cpp" line="138"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="52"/>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="52"/>
        <source>Create a new task for this item</source>
        <translation>Créer une tâche pour cet élément</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="53"/>
        <source>New Helpcall</source>
        <translation>Nouvel appel</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="54"/>
        <source>Create a new helpcall for this item</source>
        <translation>Créer un appel pour cet élément</translation>
    </message>
    <message>
        <location filename="../activity_view.cpp" line="75"/>
        <source>Getting activity history</source>
        <translation>Lecture de l&apos;historique d&apos;activité</translation>
    </message>
    <message>
        <location filename="../alert_level_menu.cpp" line="11"/>
        <location filename="../alert_handlers_window.cpp" line="26"/>
        <location filename="../alert_window.cpp" line="46"/>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="26"/>
        <location filename="../alert_window.cpp" line="47"/>
        <source>Exclude</source>
        <translation>Exclure</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="27"/>
        <location filename="../alert_window.cpp" line="51"/>
        <source>Smart Update</source>
        <translation>Mise à jour auto</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="28"/>
        <source>Ignore Alerts</source>
        <translation>Alertes ignorées</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="28"/>
        <source>Exclude Alerts</source>
        <translation>Éléments exclus</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="29"/>
        <source>Smart Updates</source>
        <translation>Mises à jour auto</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="62"/>
        <source>Alert Handlers</source>
        <translation>Traitement des alertes</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="74"/>
        <location filename="../installed_item_window.cpp" line="33"/>
        <source>Save and Close</source>
        <translation>Enregistrer et fermer</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="75"/>
        <source>Save any changes and close this window</source>
        <translation>Enregistrer les modifications et fermer cette fenêtre</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="76"/>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="77"/>
        <source>Get the list of alert handlers from server again</source>
        <translation>Relire la liste des règles d&apos;alerte sur le serveur</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="78"/>
        <location filename="../components_page.cpp" line="49"/>
        <location filename="../installed_item_window.cpp" line="41"/>
        <location filename="../software_page.cpp" line="44"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="79"/>
        <source>Delete this selected alert handler(s)</source>
        <translation>Supprimer les règles d&apos;alerte sélectionnées</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="80"/>
        <location filename="../alert_handlers_window.cpp" line="90"/>
        <location filename="../installed_item_window.cpp" line="43"/>
        <location filename="../pickers.cpp" line="42"/>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="80"/>
        <location filename="../installed_item_window.cpp" line="43"/>
        <source>Show the help contents</source>
        <translation>Afficher le sommaire de l&apos;aide</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="86"/>
        <location filename="../installed_item_window.cpp" line="46"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="100"/>
        <location filename="../machine_window.cpp" line="273"/>
        <location filename="../machine_window.cpp" line="578"/>
        <source>Machine Name</source>
        <translation>Nom de la machine</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="101"/>
        <source>Alert Type</source>
        <translation>Type d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="102"/>
        <source>Item Description</source>
        <translation>Description de l&apos;élément</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="104"/>
        <source>Machine ID</source>
        <translation>N° de machine</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="105"/>
        <source>Item Type</source>
        <translation>Type d&apos;élément</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="138"/>
        <location filename="../alert_handlers_window.cpp" line="157"/>
        <source>Getting alert handlers</source>
        <translation>Lecture des règles d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="171"/>
        <source>Delete the selected alert handlers?</source>
        <translation>Supprimer les règles d&apos;alerte sélectionnées ?</translation>
    </message>
    <message>
        <location filename="../alert_handlers_window.cpp" line="194"/>
        <source>Posting changes to server</source>
        <translation>Envoi des modifications au serveur</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="43"/>
        <location filename="../alert_window.cpp" line="44"/>
        <location filename="../machine_window.cpp" line="344"/>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="43"/>
        <source>Add device to inventory</source>
        <translation>Ajouter le périphérique à l&apos;inventaire</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="44"/>
        <source>Add software installation to inventory</source>
        <translation>Ajouter l&apos;installation du logiciel à l&apos;inventaire</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="46"/>
        <source>Ignore alerts of this type</source>
        <translation>Ignorer les alertes de ce type</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="47"/>
        <source>Exclude items of this type from the inventory</source>
        <translation>Exclure de l&apos;inventaire les éléments de ce type</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="49"/>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="49"/>
        <source>Update the inventory to reflect these changes</source>
        <translation>Mettre à jour l&apos;inventaire selon ces changements</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="52"/>
        <source>Automatically update the inventory to reflect changes of this type (supress alerts)</source>
        <translation>Mettre à jour automatiquement l&apos;inventaire pour les changements de ce type (sans alerte)</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="67"/>
        <source>Values</source>
        <translation>Valeurs</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="77"/>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="80"/>
        <location filename="../alert_window.cpp" line="218"/>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="81"/>
        <location filename="../alert_window.cpp" line="219"/>
        <source>Discovered</source>
        <translation>Détectée le</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="87"/>
        <location filename="../alert_window.cpp" line="221"/>
        <source>Old Value</source>
        <translation>Ancienne valeur</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="88"/>
        <location filename="../alert_window.cpp" line="222"/>
        <source>New Value</source>
        <translation>Nouvelle valeur</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="100"/>
        <source>Notification</source>
        <translation>Notification</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="103"/>
        <source>Reminder</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="104"/>
        <source>Reminder Date</source>
        <translation>Date du rappel</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="107"/>
        <source>The email address to send the reminder to</source>
        <translation>L&apos;adresse e-mail à laquelle envoyer le rappel</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="108"/>
        <source>The email address of the SMS gateway to send the reminder to</source>
        <translation>L&apos;adresse e-mail de la passerelle SMS à laquelle envoyer le rappel</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="109"/>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="110"/>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="155"/>
        <location filename="../alert_window.cpp" line="157"/>
        <source>Alert Details</source>
        <translation>Détails de l&apos;alerte</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="188"/>
        <source>Handling alert</source>
        <translation>Traitement de l&apos;alerte</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="198"/>
        <source>Getting alerts</source>
        <translation>Lecture des alertes</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="200"/>
        <source>Updating machine status</source>
        <translation>Mise à jour de l&apos;état de la machine</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="233"/>
        <source>Remove Item</source>
        <translation>Retirer l&apos;élément</translation>
    </message>
    <message>
        <location filename="../alert_window.cpp" line="234"/>
        <source>Remove this item from the inventory</source>
        <translation>Retirer cet élément de l&apos;inventaire</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="29"/>
        <source>Requesting asset tag from server</source>
        <translation>Demande d&apos;un numéro d&apos;inventaire au serveur</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="43"/>
        <location filename="../components_page.cpp" line="113"/>
        <location filename="../device_window.cpp" line="300"/>
        <source>Vendor</source>
        <translation>Fournisseur</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="49"/>
        <location filename="../components_page.cpp" line="114"/>
        <location filename="../device_window.cpp" line="302"/>
        <location filename="../machine_window.cpp" line="629"/>
        <source>Order Number</source>
        <translation>N° de commande</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="50"/>
        <location filename="../components_page.cpp" line="115"/>
        <location filename="../device_window.cpp" line="303"/>
        <location filename="../machine_window.cpp" line="630"/>
        <source>Date Acquired</source>
        <translation>Date d&apos;acquisition</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="51"/>
        <location filename="../components_page.cpp" line="119"/>
        <location filename="../device_window.cpp" line="304"/>
        <source>Payment Type</source>
        <translation>Type de paiement</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="52"/>
        <location filename="../components_page.cpp" line="116"/>
        <location filename="../device_window.cpp" line="305"/>
        <location filename="../machine_window.cpp" line="631"/>
        <source>Payment Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="53"/>
        <location filename="../components_page.cpp" line="117"/>
        <location filename="../device_window.cpp" line="306"/>
        <location filename="../machine_window.cpp" line="632"/>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="55"/>
        <location filename="../components_page.cpp" line="118"/>
        <location filename="../machine_window.cpp" line="633"/>
        <source>Exchange Rate</source>
        <translation>Taux de change</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="56"/>
        <location filename="../components_page.cpp" line="120"/>
        <source>Termination Date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="57"/>
        <location filename="../components_page.cpp" line="121"/>
        <source>Salvage Value</source>
        <translation>Valeur résiduelle</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="58"/>
        <location filename="../components_page.cpp" line="122"/>
        <source>Depreciation Method</source>
        <translation>Méthode d&apos;amortissement</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="60"/>
        <source>Depreciation Rate (%)</source>
        <translation>Taux d&apos;amortissement (%)</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="61"/>
        <location filename="../device_window.cpp" line="307"/>
        <location filename="../machine_window.cpp" line="634"/>
        <source>Warranty Expiration</source>
        <translation>Fin de garantie</translation>
    </message>
    <message>
        <location filename="../asset_editors.cpp" line="62"/>
        <location filename="../components_page.cpp" line="125"/>
        <location filename="../machine_window.cpp" line="635"/>
        <source>Warranty Details</source>
        <translation>Détails de la garantie</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="22"/>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="22"/>
        <source>Disks</source>
        <translation>Disques</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="22"/>
        <source>Processors</source>
        <translation>Processeurs</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="22"/>
        <source>Video Cards</source>
        <translation>Cartes vidéo</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="22"/>
        <source>Network Adapters</source>
        <translation>Cartes réseau</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="45"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="45"/>
        <source>Open the selected component</source>
        <translation>Ouvrir le composant sélectionné</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="46"/>
        <location filename="../software_page.cpp" line="43"/>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="46"/>
        <source>Add a new component to this machine</source>
        <translation>Ajouter un composant à cette machine</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="47"/>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="47"/>
        <source>Move the selected components to another machine</source>
        <translation>Déplacer les composants sélectionnés vers une autre machine</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="48"/>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="48"/>
        <source>Uninstall the selected components (they become spare parts)</source>
        <translation>Désinstaller les composants sélectionnés (ils deviennent des pièces détachées)</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="49"/>
        <source>Delete the selected components from your inventory</source>
        <translation>Supprimer de l&apos;inventaire les composants sélectionnés</translation>
    </message>
    <message>
        <location filename="../alert_level_menu.cpp" line="7"/>
        <source>Set Alert Level</source>
        <translation>Niveau d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../alert_level_menu.cpp" line="10"/>
        <source>Same as machine</source>
        <translation>Comme la machine</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="93"/>
        <source>PNP Device</source>
        <translation>Périphérique PnP</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="94"/>
        <source>Pending</source>
        <translation>En attente</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="101"/>
        <location filename="../components_page.cpp" line="140"/>
        <location filename="../device_window.cpp" line="164"/>
        <location filename="../device_window.cpp" line="291"/>
        <location filename="../machine_window.cpp" line="212"/>
        <location filename="../machine_window.cpp" line="558"/>
        <source>Make</source>
        <translation>Marque</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="102"/>
        <location filename="../machine_window.cpp" line="301"/>
        <source>Tag</source>
        <translation>Repère</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="103"/>
        <location filename="../software_page.cpp" line="30"/>
        <source>Install Date</source>
        <translation>Date d&apos;installation</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="104"/>
        <location filename="../device_window.cpp" line="161"/>
        <location filename="../device_window.cpp" line="287"/>
        <source>Device Type</source>
        <translation>Type de périphérique</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="105"/>
        <source>User Configured</source>
        <translation>Configuré par l&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="106"/>
        <source>Error Status</source>
        <translation>État d&apos;erreur</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="107"/>
        <source>Alert Status</source>
        <translation>État d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="108"/>
        <location filename="../device_window.cpp" line="146"/>
        <location filename="../machine_window.cpp" line="234"/>
        <location filename="../software_install_window.cpp" line="53"/>
        <location filename="../software_install_window.cpp" line="122"/>
        <location filename="../software_page.cpp" line="31"/>
        <source>Alert Level</source>
        <translation>Niveau d&apos;alerte</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="109"/>
        <location filename="../device_window.cpp" line="165"/>
        <location filename="../device_window.cpp" line="292"/>
        <location filename="../machine_window.cpp" line="213"/>
        <location filename="../machine_window.cpp" line="559"/>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="110"/>
        <location filename="../device_window.cpp" line="166"/>
        <location filename="../device_window.cpp" line="293"/>
        <location filename="../machine_window.cpp" line="214"/>
        <location filename="../machine_window.cpp" line="560"/>
        <source>Model Number</source>
        <translation>Référence du modèle</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="111"/>
        <location filename="../device_window.cpp" line="167"/>
        <location filename="../device_window.cpp" line="294"/>
        <location filename="../machine_window.cpp" line="215"/>
        <location filename="../machine_window.cpp" line="561"/>
        <source>Serial Number</source>
        <translation>N° de série</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="112"/>
        <location filename="../device_window.cpp" line="168"/>
        <location filename="../device_window.cpp" line="295"/>
        <location filename="../machine_window.cpp" line="216"/>
        <location filename="../machine_window.cpp" line="562"/>
        <source>Barcode</source>
        <translation>Code-barres</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="123"/>
        <source>Depreciation Rate</source>
        <translation>Taux d&apos;amortissement</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="124"/>
        <source>Warranty Expires</source>
        <translation>Fin de garantie</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="127"/>
        <source>Machine</source>
        <translation>Machine</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="133"/>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="134"/>
        <location filename="../device_window.cpp" line="66"/>
        <source>Compression Method</source>
        <translation>Méthode de compression</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="135"/>
        <location filename="../device_window.cpp" line="67"/>
        <source>Partitions</source>
        <translation>Partitions</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="141"/>
        <source>Role</source>
        <translation>Rôle</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="142"/>
        <location filename="../device_window.cpp" line="78"/>
        <source>Clock Speed</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="143"/>
        <location filename="../device_window.cpp" line="77"/>
        <source>Address Width</source>
        <translation>Largeur d&apos;adresse</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="144"/>
        <location filename="../device_window.cpp" line="75"/>
        <source>Architecture</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="145"/>
        <source>External Clock Speed</source>
        <translation>Fréquence externe</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="146"/>
        <source>L2 Cache Size</source>
        <translation>Taille du cache L2</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="147"/>
        <location filename="../device_window.cpp" line="76"/>
        <source>Revision</source>
        <translation>Révision</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="152"/>
        <location filename="../device_window.cpp" line="82"/>
        <source>Video Memory</source>
        <translation>Mémoire vidéo</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="153"/>
        <source>Horizontal Res.</source>
        <translation>Rés. horizontale</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="154"/>
        <source>Vertical Res.</source>
        <translation>Rés. verticale</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="155"/>
        <source>Color Depth (Bits)</source>
        <translation>Profondeur de couleur (bits)</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="156"/>
        <location filename="../device_window.cpp" line="84"/>
        <source>Refresh Rate</source>
        <translation>Fréquence de rafraîchissement</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="161"/>
        <location filename="../device_window.cpp" line="70"/>
        <source>Adapter Type</source>
        <translation>Type de carte</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="162"/>
        <location filename="../device_window.cpp" line="71"/>
        <source>MAC Address</source>
        <translation>Adresse MAC</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="163"/>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="224"/>
        <location filename="../machine_tables.cpp" line="125"/>
        <source>Unknown device type</source>
        <translation>Type de périphérique inconnu</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="257"/>
        <source>Are you sure you want to uninstall the selected components?</source>
        <translation>Voulez-vous vraiment désinstaller les composants sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../components_page.cpp" line="269"/>
        <source>Are you sure you want to delete the selected components from your inventory?</source>
        <translation>Voulez-vous vraiment supprimer de l&apos;inventaire les composants sélectionnés ?</translation>
    </message>
    <message>
        <location filename="../detail_grid.cpp" line="174"/>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="35"/>
        <source>Device Details</source>
        <translation>Détails du périphérique</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="35"/>
        <source>Device Status</source>
        <translation>État du périphérique</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="37"/>
        <source>Disk Properties</source>
        <translation>Propriétés du disque</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="37"/>
        <source>Disk Status</source>
        <translation>État du disque</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="38"/>
        <location filename="../pickers.cpp" line="181"/>
        <source>Disk Drive</source>
        <translation>Disque</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="38"/>
        <source>Advanced Disk Information</source>
        <translation>Informations avancées du disque</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="39"/>
        <source>Processor Details</source>
        <translation>Détails du processeur</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="39"/>
        <source>Processor Status</source>
        <translation>État du processeur</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="40"/>
        <location filename="../pickers.cpp" line="182"/>
        <source>Processor</source>
        <translation>Processeur</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="40"/>
        <source>Advanced Processor Information</source>
        <translation>Informations avancées du processeur</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="41"/>
        <source>Network Adapter Details</source>
        <translation>Détails de la carte réseau</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="42"/>
        <source>Network Adapter Status</source>
        <translation>État de la carte réseau</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="42"/>
        <location filename="../pickers.cpp" line="182"/>
        <source>Network Adapter</source>
        <translation>Carte réseau</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="43"/>
        <source>Advanced Network Adapter Information</source>
        <translation>Informations avancées de la carte réseau</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="44"/>
        <source>Video Controller Details</source>
        <translation>Détails du contrôleur vidéo</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="45"/>
        <source>Video Controller Status</source>
        <translation>État du contrôleur vidéo</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="45"/>
        <location filename="../pickers.cpp" line="183"/>
        <source>Video Controller</source>
        <translation>Contrôleur vidéo</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="46"/>
        <source>Advanced Video Controller Information</source>
        <translation>Informations avancées du contrôleur vidéo</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="65"/>
        <source>Interface Type</source>
        <translation>Type d&apos;interface</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="68"/>
        <source>Disk Size</source>
        <translation>Taille du disque</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="72"/>
        <source>Connection Name</source>
        <translation>Nom de la connexion</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="74"/>
        <source>Processor Type</source>
        <translation>Type de processeur</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="79"/>
        <source>External Clock</source>
        <translation>Fréquence externe</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="80"/>
        <source>Level 2 Cache Size</source>
        <translation>Taille du cache de niveau 2</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="83"/>
        <source>Color Depth (bits)</source>
        <translation>Profondeur de couleur (bits)</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="85"/>
        <source>Horizontal Resolution</source>
        <translation>Résolution horizontale</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="86"/>
        <source>Vertical Resolution</source>
        <translation>Résolution verticale</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="105"/>
        <location filename="../pickers.cpp" line="39"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="106"/>
        <source>Alert</source>
        <translation>Alerte</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="120"/>
        <location filename="../machine_window.cpp" line="90"/>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="121"/>
        <location filename="../device_window.cpp" line="299"/>
        <location filename="../machine_window.cpp" line="91"/>
        <source>Financials</source>
        <translation>Finances</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="122"/>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="123"/>
        <location filename="../machine_window.cpp" line="103"/>
        <location filename="../software_install_window.cpp" line="28"/>
        <source>Activity</source>
        <translation>Activité</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="145"/>
        <location filename="../machine_window.cpp" line="233"/>
        <location filename="../software_install_window.cpp" line="52"/>
        <location filename="../software_install_window.cpp" line="121"/>
        <location filename="../software_page.cpp" line="32"/>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="157"/>
        <location filename="../device_window.cpp" line="298"/>
        <source>Original Machine</source>
        <translation>Machine d&apos;origine</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="158"/>
        <location filename="../device_window.cpp" line="290"/>
        <location filename="../machine_window.cpp" line="209"/>
        <location filename="../machine_window.cpp" line="556"/>
        <source>Asset Tag</source>
        <translation>N° d&apos;inventaire</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="169"/>
        <location filename="../device_window.cpp" line="296"/>
        <location filename="../machine_window.cpp" line="238"/>
        <location filename="../machine_window.cpp" line="563"/>
        <location filename="../software_install_window.cpp" line="71"/>
        <location filename="../software_install_window.cpp" line="129"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../device_window.cpp" line="215"/>
        <source>The interface type (e.g. IDE)</source>
        <translation>Le type d&apos;interface (par exemple IDE)</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="34"/>
        <source>Keep the changes and close this window</source>
        <translation>Garder les modifications et fermer cette fenêtre</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="35"/>
        <source>Save and New</source>
        <translation>Enregistrer et nouveau</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="36"/>
        <source>Keep the changes and add a further item</source>
        <translation>Garder les modifications et ajouter un autre élément</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="37"/>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="37"/>
        <source>Print the details of this item</source>
        <translation>Imprimer les détails de cet élément</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="39"/>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="40"/>
        <source>Preview a printed report of this item</source>
        <translation>Aperçu avant impression de cet élément</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="42"/>
        <source>Delete this item and close this window</source>
        <translation>Supprimer cet élément et fermer cette fenêtre</translation>
    </message>
    <message>
        <location filename="../machine_tables.cpp" line="127"/>
        <source>The details of the component &quot;%1&quot; are missing, so nothing was changed.</source>
        <translation>Les détails du composant « %1 » sont introuvables : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <location filename="../machine_tables.cpp" line="160"/>
        <source>Unable to locate selected product</source>
        <translation>Produit sélectionné introuvable</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="92"/>
        <location filename="../machine_window.cpp" line="258"/>
        <location filename="../machine_window.cpp" line="262"/>
        <location filename="../machine_window.cpp" line="571"/>
        <source>Operating System</source>
        <translation>Système d&apos;exploitation</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="93"/>
        <source>System Info</source>
        <translation>Infos système</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="94"/>
        <source>Components</source>
        <translation>Composants</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="99"/>
        <source>Software</source>
        <translation>Logiciels</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="160"/>
        <location filename="../machine_window.cpp" line="169"/>
        <source>The server refused to describe a machine.</source>
        <translation>Le serveur a refusé de décrire une machine.</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="200"/>
        <source>Machine Details</source>
        <translation>Détails de la machine</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="205"/>
        <source>General Information</source>
        <translation>Informations générales</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="217"/>
        <source>Location</source>
        <translation>Site</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="223"/>
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="224"/>
        <source>Machine Status</source>
        <translation>État de la machine</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="235"/>
        <source>Audit Method</source>
        <translation>Méthode d&apos;audit</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="236"/>
        <source>Last Audited</source>
        <translation>Dernier audit</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="247"/>
        <source>Financial Information</source>
        <translation>Informations financières</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="265"/>
        <location filename="../machine_window.cpp" line="572"/>
        <location filename="../pickers.cpp" line="133"/>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="266"/>
        <location filename="../machine_window.cpp" line="573"/>
        <source>Build Number</source>
        <translation>N° de build</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="267"/>
        <location filename="../machine_window.cpp" line="574"/>
        <source>Service Pack</source>
        <translation>Service pack</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="268"/>
        <source>Product Code</source>
        <translation>Code produit</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="269"/>
        <location filename="../machine_window.cpp" line="575"/>
        <location filename="../software_install_window.cpp" line="59"/>
        <location filename="../software_install_window.cpp" line="127"/>
        <location filename="../software_page.cpp" line="24"/>
        <source>Registered User</source>
        <translation>Utilisateur enregistré</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="270"/>
        <source>Last Boot</source>
        <translation>Dernier démarrage</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="271"/>
        <source>Network Information</source>
        <translation>Informations réseau</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="274"/>
        <location filename="../machine_window.cpp" line="580"/>
        <source>Domain Name</source>
        <translation>Nom de domaine</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="275"/>
        <source>Domain Role</source>
        <translation>Rôle dans le domaine</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="276"/>
        <location filename="../machine_window.cpp" line="579"/>
        <source>Network User</source>
        <translation>Utilisateur réseau</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="279"/>
        <source>User&apos;s Real Name</source>
        <translation>Nom réel de l&apos;utilisateur</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="289"/>
        <source>System Information</source>
        <translation>Informations système</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="293"/>
        <location filename="../machine_window.cpp" line="602"/>
        <source>Primary Bus</source>
        <translation>Bus principal</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="294"/>
        <location filename="../machine_window.cpp" line="603"/>
        <source>Secondary Bus</source>
        <translation>Bus secondaire</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="295"/>
        <location filename="../machine_window.cpp" line="604"/>
        <source>Bios Type</source>
        <translation>Type de BIOS</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="296"/>
        <location filename="../machine_window.cpp" line="605"/>
        <source>Bios Version</source>
        <translation>Version du BIOS</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="297"/>
        <source>Physical Memory</source>
        <translation>Mémoire physique</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="298"/>
        <source>Slot Configuration</source>
        <translation>Configuration des emplacements</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="303"/>
        <source>Usage</source>
        <translation>Utilisation</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="304"/>
        <source>Hot</source>
        <translation>À chaud</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="326"/>
        <source>Customer Details (End User)</source>
        <translation>Client (utilisateur final)</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="343"/>
        <source>View</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="348"/>
        <source>Customer</source>
        <translation>Client</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="349"/>
        <source>Customer Name</source>
        <translation>Nom du client</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="349"/>
        <source>Customer Organization</source>
        <translation>Organisation du client</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="350"/>
        <source>Customer Email</source>
        <translation>E-mail du client</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="350"/>
        <source>Customer Phone</source>
        <translation>Téléphone du client</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="449"/>
        <source>Unknown customer type: </source>
        <translation>Type de client inconnu : </translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="488"/>
        <source>Are you sure you want to delete this machine?</source>
        <translation>Voulez-vous vraiment supprimer cette machine ?</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="490"/>
        <source>Deleting machine</source>
        <translation>Suppression de la machine</translation>
    </message>
    <message>
        <location filename="../machine_window.cpp" line="503"/>
        <source>Getting machines</source>
        <translation>Lecture des machines</translation>
    </message>
    <message>
        <location filename="../installed_item_window.cpp" line="39"/>
        <source>Cancel any changes and close this window</source>
        <translation>Annuler les modifications et fermer cette fenêtre</translation>
    </message>
    <message>
        <location filename="../row_binder.cpp" line="80"/>
        <source>This value cannot be stored in this field.</source>
        <translation>Cette valeur ne peut pas être enregistrée dans ce champ.</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="41"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="82"/>
        <source>Select Machine</source>
        <translation>Choisir une machine</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="84"/>
        <source>Please select a machine to install the part into</source>
        <translation>Choisissez la machine dans laquelle installer la pièce</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="100"/>
        <source>Getting machine list</source>
        <translation>Lecture de la liste des machines</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="118"/>
        <source>Please select a machine or click cancel</source>
        <translation>Choisissez une machine ou cliquez sur Annuler</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="128"/>
        <source>Select Products</source>
        <translation>Choisir des produits</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="132"/>
        <source>Product</source>
        <translation>Produit</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="150"/>
        <source>Please select the products to install</source>
        <translation>Choisissez les produits à installer</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="151"/>
        <source>Merge into which product</source>
        <translation>Fusionner dans quel produit</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="155"/>
        <source>Retrieving product list</source>
        <translation>Lecture de la liste des produits</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="164"/>
        <source>Please select a product or click cancel</source>
        <translation>Choisissez un produit ou cliquez sur Annuler</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="176"/>
        <source>Part Wizard</source>
        <translation>Assistant de pièce</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="178"/>
        <source>What kind of part do you want to add?</source>
        <translation>Quel type de pièce voulez-vous ajouter ?</translation>
    </message>
    <message>
        <location filename="../pickers.cpp" line="181"/>
        <source>Generic (Plug n&apos; Play)</source>
        <translation>Générique (Plug and Play)</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="27"/>
        <source>Install</source>
        <translation>Installation</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="45"/>
        <location filename="../software_install_window.cpp" line="110"/>
        <source>Software Details</source>
        <translation>Détails du logiciel</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="48"/>
        <source>Software Status</source>
        <translation>État du logiciel</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="56"/>
        <location filename="../software_install_window.cpp" line="125"/>
        <source>Product Registration</source>
        <translation>Enregistrement du produit</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="58"/>
        <location filename="../software_install_window.cpp" line="126"/>
        <location filename="../software_page.cpp" line="23"/>
        <source>Product ID</source>
        <translation>ID du produit</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="60"/>
        <location filename="../software_install_window.cpp" line="128"/>
        <location filename="../software_page.cpp" line="25"/>
        <source>Registered Company</source>
        <translation>Société enregistrée</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="66"/>
        <location filename="../software_install_window.cpp" line="112"/>
        <location filename="../software_page.cpp" line="26"/>
        <source>Software Product</source>
        <translation>Produit logiciel</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="67"/>
        <location filename="../software_install_window.cpp" line="114"/>
        <source>Specific Version</source>
        <translation>Version exacte</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="68"/>
        <location filename="../software_install_window.cpp" line="115"/>
        <location filename="../software_page.cpp" line="28"/>
        <source>Installed By</source>
        <translation>Installé par</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="70"/>
        <location filename="../software_install_window.cpp" line="119"/>
        <source>Date Installed</source>
        <translation>Date d&apos;installation</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="81"/>
        <source>Install Details</source>
        <translation>Détails de l&apos;installation</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="107"/>
        <source>Software Installation Details</source>
        <translation>Détails de l&apos;installation du logiciel</translation>
    </message>
    <message>
        <location filename="../software_install_window.cpp" line="136"/>
        <source>Activity History</source>
        <translation>Historique d&apos;activité</translation>
    </message>
    <message>
        <location filename="../software_page.cpp" line="43"/>
        <source>Add software installations to this machine</source>
        <translation>Ajouter des installations de logiciels à cette machine</translation>
    </message>
    <message>
        <location filename="../software_page.cpp" line="45"/>
        <source>Delete the selected software installations</source>
        <translation>Supprimer les installations de logiciels sélectionnées</translation>
    </message>
    <message>
        <location filename="../software_page.cpp" line="93"/>
        <source>Are you sure you want to delete the selected software installation(s)?</source>
        <translation>Voulez-vous vraiment supprimer les installations de logiciels sélectionnées ?</translation>
    </message>
    <message>
        <location filename="../unit_formats.cpp" line="11"/>
        <source>Bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <location filename="../unit_formats.cpp" line="11"/>
        <source>KB</source>
        <translation>Ko</translation>
    </message>
    <message>
        <location filename="../unit_formats.cpp" line="12"/>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <location filename="../unit_formats.cpp" line="12"/>
        <source>GB</source>
        <translation>Go</translation>
    </message>
    <message>
        <location filename="../unit_formats.cpp" line="13"/>
        <source>TB</source>
        <translation>To</translation>
    </message>
    <message>
        <location filename="../alert_values.cpp" line="36"/>
        <source>%1 (%2 more)</source>
        <translation>%1 (%2 de plus)</translation>
    </message>
    <message>
        <location filename="../alert_values.cpp" line="37"/>
        <source>%1 (%2 less)</source>
        <translation>%1 (%2 de moins)</translation>
    </message>
    <message>
        <location filename="../unit_formats.cpp" line="13"/>
        <source>PB</source>
        <translation>Po</translation>
    </message>
    <message>
        <source>Plug and Play Devices</source>
        <translation>Périphériques Plug and Play</translation>
    </message>
    <message>
        <source>Designation</source>
        <translation>Désignation</translation>
    </message>
    <message>
        <source>Availability</source>
        <translation>Disponibilité</translation>
    </message>
    <message>
        <source>Hot Pluggable</source>
        <translation>Connectable à chaud</translation>
    </message>
    <message>
        <source>Installed Software</source>
        <translation>Logiciels installés</translation>
    </message>
    <message>
        <source>EB</source>
        <translation>Eo</translation>
    </message>
    <message>
        <source>No organization is a managed site yet: type a name to add one</source>
        <translation>Aucune organisation n&apos;est encore un site géré : tapez un nom pour en ajouter un</translation>
    </message>
    <message>
        <source>No organization is a vendor yet: type a name to add one</source>
        <translation>Aucune organisation n&apos;est encore un fournisseur : tapez un nom pour en ajouter un</translation>
    </message>
    <message>
        <source>No organization is a service provider yet: type a name to add one</source>
        <translation>Aucune organisation n&apos;est encore un prestataire de services : tapez un nom pour en ajouter un</translation>
    </message>
    <message>
        <source>No organization is a publisher yet: type a name to add one</source>
        <translation>Aucune organisation n&apos;est encore un éditeur : tapez un nom pour en ajouter un</translation>
    </message>
    <message>
        <source>Choose the Reminder Date: when the reminder is to be sent</source>
        <translation>Choisissez la date du rappel : quand le rappel doit être envoyé</translation>
    </message>
    <message>
        <source>Type the Email address the reminder is to be sent to</source>
        <translation>Tapez l&apos;adresse e-mail à laquelle le rappel doit être envoyé</translation>
    </message>
</context>
<context>
    <name>SoftwareMerge</name>
    <message>
        <source>Getting software products</source>
        <translation>Chargement des produits logiciels</translation>
    </message>
</context>
</TS>
