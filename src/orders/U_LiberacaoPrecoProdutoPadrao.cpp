/*
 * Shows the products registered in LIBERACAO_PRECO_PRODUTO and lets the user add or remove them.
 * The grid is a read-only view of Q_ProdutosPadrao, so changes go to the table through separate
 * INSERT and DELETE statements run by executa. Each handler then calls reabre, because the open
 * query does not see those writes by itself. The constructor only builds the query and controls;
 * rows are first read in FormShow.
 */
#include "orders/U_LiberacaoPrecoProdutoPadrao.h"

#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe_SQL.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_LiberacaoPrecoProdutoPadrao *F_LiberacaoPrecoProdutoPadrao = nullptr;

namespace {
const QString kUnidade = QStringLiteral("produtos_padrao");

// Runs one write statement inside its own unit of work. Keys of binds must match the parameter
// names in the SQL without the colon. If ExecSQL throws, confirma is never reached.
void executa(const QString &sql, const QVariantMap &binds)
{
    UnidadeTrabalho unidade(DataModule_Library->Database1, kUnidade);
    auto q = NovaConsulta(sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
    unidade.confirma();
}
}  // namespace

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoProdutoPadrao"));
    SetCaption(QStringLiteral("Produtos Padrão"));
    // TO_NUMBER makes ORDEM numeric, so 9 sorts before 10, where text order would put 10 first.
    // The inner join leaves out entries that have no matching product.
    Q_ProdutosPadrao = NovaQuery(this, QStringLiteral("Q_ProdutosPadrao"),
                                 QStringLiteral("SELECT /*PRG #6575*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,\n"
                                                "       TO_NUMBER(SUBSTR(NOVRA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM\n"
                                                "  FROM NOVRA_VEN.LIBERACAO_PRECO_PRODUTO LP JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LP.SEQUENCIAL_PRODUTO\n"
                                                " ORDER BY ORDEM"));
    DS_ProdutosPadrao = new TDataSource(this);
    DS_ProdutosPadrao->SetDataSet(Q_ProdutosPadrao);
    auto *l = new QHBoxLayout(Panel_Client);
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_ProdutosPadrao);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 80);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260);
    l->addWidget(DBGrid1, 1);
    auto *botoes = new QVBoxLayout;
    B_Adiciona = new TSpeedButton(Panel_Client, QStringLiteral("&Incluir"));
    B_Adiciona->setObjectName(QStringLiteral("B_Adiciona"));
    B_Adiciona->OnClick = [this](QObject *s) { B_AdicionaClick(s); };
    B_Exclui = new TSpeedButton(Panel_Client, QStringLiteral("&Excluir"));
    B_Exclui->setObjectName(QStringLiteral("B_Exclui"));
    B_Exclui->OnClick = [this](QObject *s) { B_ExcluiClick(s); };
    botoes->addWidget(B_Adiciona);
    botoes->addWidget(B_Exclui);
    botoes->addStretch(1);
    l->addLayout(botoes);
    resize(460, 400);
}

// Closing first makes Open run the SELECT again and pick up rows just written.
void TF_LiberacaoPrecoProdutoPadrao::reabre()
{
    Q_ProdutosPadrao->Close();
    Q_ProdutosPadrao->Open();
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow()
{
    TF_Single_Form5::FormShow();
    reabre();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick(QObject *)
{
    // NOT EXISTS keeps products already registered out of the search, so the same one is not
    // offered twice.
    const QVariant codigo = pedido_detalhe_sql::Pesquisa(
        QStringLiteral("SELECT /*PRG #6575*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM NOVRA_VEN.PRODUTO P\n"
                       " WHERE NOT EXISTS (SELECT 1 FROM NOVRA_VEN.LIBERACAO_PRECO_PRODUTO LP WHERE LP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)\n"
                       " ORDER BY P.DESCRICAO"),
        {}, 1, 2, 1);
    // A null or empty code means there is nothing to insert.
    if (codigo.isNull() || codigo.toString().isEmpty())
        return;
    // The search returns the product code, but the table stores SEQUENCIAL_PRODUTO, so INSERT ...
    // SELECT translates one to the other. A code that matches no product inserts no row.
    executa(QStringLiteral("INSERT /*PRG #6575*/ INTO NOVRA_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO)\n"
                           "SELECT :ID, P.SEQUENCIAL_PRODUTO FROM NOVRA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO"),
            {{QStringLiteral("ID"), ProximoSequencial(QStringLiteral("novra_ven.sq_liberacao_preco_produto"))}, {QStringLiteral("CODIGO"), codigo}});
    reabre();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick(QObject *)
{
    // The DELETE takes its key from the current row, so there must be one.
    if (Q_ProdutosPadrao->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Deletes by product, not by ID_LIBERACAO_PRECO_PRODUTO. The key is read before reabre closes
    // the query.
    executa(QStringLiteral("DELETE /*PRG #6575*/ FROM NOVRA_VEN.LIBERACAO_PRECO_PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
            {{QStringLiteral("PRODUTO"), Q_ProdutosPadrao->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value()}});
    reabre();
}
