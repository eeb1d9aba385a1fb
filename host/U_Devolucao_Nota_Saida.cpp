/*
 * Lists customer returns, collects the ones the clerk ticks and passes them to a print form.
 * MarcaAtual keeps the ticked ids in a set, apart from the query, so they outlast a reload of the
 * list. Imprime validates the property, writes the ids to the shared IN-clause list and calls
 * Exportacao, which reads its choices from the screen. Abre has to run first, since without an
 * open list nothing can be ticked.
 */
#include "U_Devolucao_Nota_Saida.h"

#include "db/Database.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida(QWidget *owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Devolucao_Nota_Saida"));
    SetCaption(QStringLiteral("Devoluções Notas Saída"));
    resize(900, 500);
    Q_Devolucao = new TQuery(this);
    Q_Devolucao->setObjectName(QStringLiteral("Q_Devolucao"));
    Q_Devolucao->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Devolucao->SQL.SetText(QStringLiteral(
        "SELECT D.ID_DEVOLUCAO_CLIENTE, NE.NOTA_ENTRADA, NE.DATA_ENTRADA, NE.CODIGO_CLIENTE, NVL(D.SITUACAO, ' ') SITUACAO\n"
        "  FROM NOVRA_VEN.DEVOLUCAO_CLIENTE D\n"
        "  JOIN NOVRA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY D.ID_DEVOLUCAO_CLIENTE"));
    DS_Devolucao = new TDataSource(this);
    DS_Devolucao->SetDataSet(Q_Devolucao);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Devolucao);
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    // Confirmable also where no printer is installed; the forms read only the confirmation.
    PrintDialog1->PrintToFile = true;
    RDprint1 = new TRDprint(this);
    RDprint1->setObjectName(QStringLiteral("RDprint1"));

    auto *corpo = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new TLabel(this, QStringLiteral("&Propriedade rural:")));
    E_Propriedade = new TEdit(this);
    E_Propriedade->setObjectName(QStringLiteral("E_Propriedade"));
    linha->addWidget(E_Propriedade);
    L_Marcadas = new TLabel(this, QStringLiteral("Marcadas: 0"));
    L_Marcadas->setObjectName(QStringLiteral("L_Marcadas"));
    linha->addWidget(L_Marcadas);
    B_Marcar = new TButton(this, QStringLiteral("&Marcar"));
    B_Marcar->setObjectName(QStringLiteral("B_Marcar"));
    B_Imprimir = new TButton(this, QStringLiteral("&Imprimir"));
    B_Imprimir->setObjectName(QStringLiteral("B_Imprimir"));
    B_Sair = new TButton(this, QStringLiteral("&Sair"));
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    for (QWidget *w : std::initializer_list<QWidget *>{B_Marcar, B_Imprimir, B_Sair})
        linha->addWidget(w);
    corpo->addWidget(DBGrid1);
    corpo->addLayout(linha);
    B_Marcar->OnClick = [this](QObject *) { MarcaAtual(); };
    B_Imprimir->OnClick = [this](QObject *) { Imprime(); };
    B_Sair->OnClick = [this](QObject *) { Close(); };
    // Published last, when the members are built. The destructor clears the pointer only if it
    // still names this screen, so closing an older one doesn't drop a newer one.
    F_Devolucao_Nota_Saida = this;
}


void TF_Devolucao_Nota_Saida::Abre()
{
    Q_Devolucao->Close();
    Q_Devolucao->Open();
}

void TF_Devolucao_Nota_Saida::MarcaAtual()
{
    if (!Q_Devolucao->Active() || Q_Devolucao->IsEmpty())
        return;
    const double id = Q_Devolucao->FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsFloat();
    // erase returns how many ids it removed: 1 means the return was ticked and is now unticked, 0
    // means it wasn't and is inserted.
    if (!marcadas.erase(id))
        marcadas.insert(id);
    L_Marcadas->SetCaption(QStringLiteral("Marcadas: %1").arg(marcadas.size()));
}

void TF_Devolucao_Nota_Saida::Imprime()
{
    if (marcadas.empty()) {
        MessageBox(QStringLiteral("Marque as devoluções a imprimir."), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    const QString propriedade = E_Propriedade->Text().trimmed();
    bool ok = true;
    // An empty box means no property and leaves ok true. "12" gives 12, while "12a" clears ok and
    // stops before the IN-clause list is touched.
    propriedade_rural = propriedade.isEmpty() ? 0 : propriedade.toDouble(&ok);
    if (!ok) {
        MessageBox(QStringLiteral("Propriedade rural inválida: %1").arg(propriedade), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    // Emptied before it is filled, or the returns of an earlier print would be printed again.
    LimpaClausulaIn(0);
    for (double id : marcadas)
        InsereClausulaIn(0, id);
    if (Exportacao)
        Exportacao(this, RDprint1);
    // The current id is taken before Abre reopens the query, which loses the row position, and
    // Locate then goes back to it. The ticks stay after printing.
    const QVariant atual = Q_Devolucao->FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->Value();
    Abre();
    Q_Devolucao->Locate(QStringLiteral("ID_DEVOLUCAO_CLIENTE"), atual);
}
