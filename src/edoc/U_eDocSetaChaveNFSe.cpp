#include "edoc/U_eDocSetaChaveNFSe.h"

#include "db/Database.h"
#include "db/Query.h"
#include "sys/Settings.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_eDocSetaChaveNFSe"));
    SetCaption(QStringLiteral("Informe Chave NFSe"));
    btnOk = ToolBar1->AddButton(QStringLiteral("btnOk"), QStringLiteral("&OK"), QStringLiteral("Aplica a chave"));
    QList<QWidget *> ordem = ToolBar1->Controls();
    ordem.removeAll(btnOk);
    ordem.prepend(btnOk);
    ToolBar1->Reorder(ordem);
    btnOk->OnClick = [this](QObject *s) { btnOkClick(s); };
    auto *l = new QVBoxLayout(Panel_Client);
    auto linha = [&](TEdit *&edit, const char *nome, const QString &rotulo) {
        auto *h = new QHBoxLayout;
        h->addWidget(new TLabel(Panel_Client, rotulo));
        edit = new TEdit(Panel_Client);
        edit->setObjectName(QString::fromLatin1(nome));
        h->addWidget(edit, 1);
        l->addLayout(h);
    };
    linha(edNFSe, "edNFSe", QStringLiteral("NFSe:"));
    linha(edChave, "edChave", QStringLiteral("Chave:"));
    l->addStretch(1);
    resize(420, 160);
}

void TF_eDocSetaChaveNFSe::btnOkClick(QObject *)
{
    const QString numero = edNFSe->Text().trimmed();
    const QString chave = edChave->Text().trimmed();
    if (chave.size() < 8 || numero.isEmpty()) {
        MessageBox(QStringLiteral("Informe a chave!"), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The store is the service's, reached on a connection of its own named by the settings.
    TDatabase base;
    base.SetDatabaseName(QStringLiteral("EdocNFSe"));
    base.Params.Add(QStringLiteral("SERVER NAME=") + sys::setting(QStringLiteral("edoc/nfse_base")).toString());
    base.Params.Add(QStringLiteral("USER NAME=") + sys::setting(QStringLiteral("edoc/nfse_usuario")).toString());
    base.Params.Add(QStringLiteral("PASSWORD=") + sys::setting(QStringLiteral("edoc/nfse_senha")).toString());
    base.Open();
    TQuery q;
    q.SetDatabaseName(QStringLiteral("EdocNFSe"));
    q.SQL.SetText(QStringLiteral("UPDATE TSPDNFSE SET SITUACAO = 'ENVIADA', CODVERIFICACAO = :chave, DTAUTORIZACAO = TRUNC(SYSDATE), NNOTA = :numero\n"
                                 " WHERE NRPS = :numero AND SITUACAO = 'REJEITADA'"));
    q.ParamByName(QStringLiteral("chave"))->SetAsString(chave);
    q.ParamByName(QStringLiteral("numero"))->SetAsString(numero);
    q.ExecSQL();
    q.SetDatabaseName(QString());
    base.Close();
    MessageBox(QStringLiteral("Ok, chave aplicada!"), Caption(), MB_OK | MB_ICONINFORMATION);
    SetModalResult(mrOk);
}
