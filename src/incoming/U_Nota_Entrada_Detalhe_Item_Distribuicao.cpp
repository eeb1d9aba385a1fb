// "Distribuição Financeira" of the item editor: the item's cost spread over lines (commitment or
// ledger account, cost object, asset, fuel, service orders), one by one in the line editor or
// from a rateio table, and the item's "Aplicação Direta" switch. A line belongs to its item by
// the item's key: two items of one material and warehouse keep their own lines.
#include "db/DataSource.h"
#include "db/DatabaseError.h"
#include "db/Database.h"
#include "db/UpdateSQL.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/CamposNota.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cfenv>
#include <cmath>

using nota_entrada::editando;

namespace {

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }
// Shows the message, moves the focus to the field at fault and then leaves by Abort. The
// [[noreturn]] lets the rules in Q_Objeto_Custo_EmpenhoBeforePost stand one after another without
// an else: the first one broken ends the handler, so the line isn't posted.
[[noreturn]] void recusa(const QString &texto, int icone, QWidget *foco = nullptr)
{
    MessageBox(texto, icone == MB_ICONERROR ? QStringLiteral("Erro") : QStringLiteral("Atenção"), MB_OK | icone);
    // Fields of the line editor can be hidden or disabled depending on the note's category, so the
    // focus moves only to a field that can take it. Without a field the message alone is shown.
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus();
    Abort();
}

TField *de(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); }

using nota_entrada::escalar;

// The note's dataset is fetched from the note form on each call, so that form must exist whenever
// a handler here runs.
TDataSet *nota() { return F_Nota_Entrada_Detalhe_Novo->MainTable; }

// Cents with a tie going to the even neighbour, as the balance rule compares them.
double centavosPar(double v)
{
    // The rounding mode belongs to the whole thread, so the caller's mode is kept here and put
    // back before returning. Otherwise later arithmetic in unrelated code would round differently.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // nearbyint follows the mode set above, where std::round would push ties away from zero. For
    // example 0.125 becomes 12.5, then 12, and returns 0.12, while 0.375 becomes 37.5, then 38,
    // and returns 0.38.
    const double r = std::nearbyint(v * 100.0) / 100.0;
    std::fesetround(modo);
    return r;
}

// One row per cost line of the item, with descriptions joined in for display. EMPENHO is an inner
// join, so a line whose account has no row there isn't listed, although kTotais still counts its
// value. The other joins are outer because cost object, asset and service orders are optional.
// NUM_OS_SERVICO shows the fleet order when there is one and otherwise the industrial-maintenance
// order; the two are stored in separate columns.
const char *const kLinhas =
    "SELECT /*PRG #1757*/ O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.SEQUENCIAL_ITEM_ENTRADA, O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_MATERIAL,\n"
    "       O.CODIGO_ALMOXARIFADO, O.CODIGO_EMPENHO, O.CODIGO_OBJETO_CUSTO, O.VALOR, O.ID_BEM, O.QUANTIDADE_COMBUSTIVEL, O.KM_ATUAL,\n"
    "       O.NUM_OS_MANUTENCAO_INDUSTRIAL, O.QUANTIDADE_OS_MANUTENCAO, O.NUM_OS_FROTAS,\n"
    "       E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, B.DESCRICAO DESCRICAO_BEM, B.CODIGO_BEM,\n"
    "       NVL(O.NUM_OS_FROTAS, O.NUM_OS_MANUTENCAO_INDUSTRIAL) NUM_OS_SERVICO,\n"
    "       CASE WHEN O.NUM_OS_FROTAS IS NOT NULL THEN TO_CHAR(FO.DATA_ABERTURA, 'DD/MM/YYYY')\n"
    "            ELSE SUBSTR(MO.DESCRICAO_ORDEM_SERVICO, 1, 255) END DESC_ORDEM_SERVICO\n"
    "  FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
    "  JOIN NOVRA_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO\n"
    "  LEFT JOIN NOVRA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
    "  LEFT JOIN NOVRA_FIS.BEM B ON B.ID_BEM = O.ID_BEM\n"
    "  LEFT JOIN NOVRA_MAN.ORDEM_SERVICO MO ON MO.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_MANUTENCAO_INDUSTRIAL\n"
    "  LEFT JOIN NOVRA_FRO.ORDEM_SERVICO FO ON FO.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_FROTAS\n"
    " WHERE O.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA\n"
    " ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA";

// The item's totals: V the stored item and its note, then what is left to distribute.
const char *const kTotais =
    "SELECT /*PRG #1757*/ V.VALOR_DISTRIBUIDO, V.VALOR_TOTAL, V.VALOR_FRETE, V.VALOR_MERCADORIA, V.VALOR_TOTAL - V.PARTE VLR_AUX,\n"
    "       V.PERC_DESCONTO, V.DESCONTO_NOTA,\n"
    "       NVL(ROUND(V.VALOR_TOTAL_ITEM + NVL(V.DESPESAS_ACESSORIAS, 0) + NVL(V.VALOR_FRETE, 0) - V.PARTE, 2) - V.VALOR_DISTRIBUIDO, 0) A_DISTRIBUIR_,\n"
    "       NVL(CASE WHEN V.PERC_DESCONTO = 0 THEN ROUND(V.VALOR_TOTAL + NVL(V.VALOR_FRETE, 0), 2) - V.VALOR_DISTRIBUIDO\n"
    "                ELSE ROUND(V.VALOR_TOTAL + NVL(V.VALOR_FRETE, 0) - V.DESCONTO_NOTA, 2) - V.VALOR_DISTRIBUIDO END, 0) A_DISTRIBUIR\n"
    "  FROM (SELECT I.VALOR_TOTAL VALOR_TOTAL_ITEM, I.DESPESAS_ACESSORIAS, I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) VALOR_TOTAL,\n"
    "               I.VALOR_FRETE, I.VALOR_MERCADORIA,\n"
    "               NVL((SELECT SUM(O.VALOR) FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
    "                     WHERE O.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA), 0) VALOR_DISTRIBUIDO,\n"
    "               CASE WHEN NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) > 0\n"
    "                    THEN NVL(N.DESCONTOS, 0) * ((NVL(I.VALOR_TOTAL, 0) * 100 / (NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0))) / 100)\n"
    "                    ELSE 0 END PARTE,\n"
    "               CASE WHEN NVL((SELECT SUM(I2.VALOR_DESCONTO_ITEM) FROM NOVRA_MAT.ITEM_ENTRADA I2\n"
    "                               WHERE I2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "                                 AND I2.SEQUENCIAL_ITEM_ENTRADA <> I.SEQUENCIAL_ITEM_ENTRADA), 0) + :VALOR_DESCONTO > 0 THEN 0\n"
    "                    WHEN NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) = 0 THEN 0\n"
    "                    ELSE NVL(N.DESCONTOS, 0) * 100 / (NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0)) END PERC_DESCONTO,\n"
    "               CASE WHEN NVL((SELECT SUM(I3.VALOR_DESCONTO_ITEM) FROM NOVRA_MAT.ITEM_ENTRADA I3\n"
    "                               WHERE I3.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "                                 AND I3.SEQUENCIAL_ITEM_ENTRADA <> I.SEQUENCIAL_ITEM_ENTRADA), 0) + :VALOR_DESCONTO > 0 THEN 0\n"
    "                    WHEN NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) = 0 THEN 0\n"
    "                    ELSE ROUND(NVL(N.DESCONTOS, 0) * (NVL(I.VALOR_MERCADORIA, 0) * 100 / (NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0))) / 100, 2)\n"
    "               END DESCONTO_NOTA\n"
    "          FROM NOVRA_MAT.ITEM_ENTRADA I\n"
    "          JOIN NOVRA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
    "         WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND I.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA) V";

}  // namespace

// Builds the controls of the distribution page in code: the grid with its buttons, the rateio
// strip and the popup menu. It only creates and places them. ligaDistribuicao attaches the data
// and the handlers to these same objects, so this method has to run first.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaDistribuicao()
{
    auto *v = qobject_cast<QGridLayout *>(TabSheet2->layout());
    auto *corpo = new TPanel(TabSheet2);
    corpo->setObjectName(QStringLiteral("pnDistribuicao"));
    auto *h = new QHBoxLayout(corpo);
    h->setContentsMargins(0, 0, 0, 0);
    cxGridDistribuicao = new TcxGrid(corpo);
    cxGridDistribuicao->setObjectName(QStringLiteral("cxGridDistribuicao"));
    cxGridDistribuicaoDBTableView1 = cxGridDistribuicao->AddView();
    cxGridDistribuicaoDBTableView1->setObjectName(QStringLiteral("cxGridDistribuicaoDBTableView1"));
    cxGridDistribuicaoDBTableView1->ReadOnly = true;
    // The columns are kept as a table so that field, title and width stay together. The field
    // names must match columns of kLinhas, and TabSheet2Show looks up the fuel and service-order
    // columns by these same names to hide or show them. Titles go through fromUtf8 because some
    // carry accents.
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"CODIGO_OBJETO_CUSTO", "Objeto Custo", 80}, {"DESCRICAO_OBJETO_CUSTO", "Descrição", 160}, {"CODIGO_EMPENHO", "Empenho", 80},
                   {"DESCRICAO_EMPENHO", "Descrição", 160},      {"CODIGO_BEM", "Bem", 60},                     {"VALOR", "Valor", 90},
                   {"QUANTIDADE_COMBUSTIVEL", "Qtde. Comb", 80}, {"KM_ATUAL", "Km Atual", 70},                  {"NUM_OS_SERVICO", "OS", 60},
                   {"QUANTIDADE_OS_MANUTENCAO", "Qtde. OS", 70}};
    for (const auto &c : colunas) {
        TcxGridDBColumn &col = cxGridDistribuicaoDBTableView1->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        // The footer adds up VALOR, which gives the user the distributed total of the listed lines
        // under the grid.
        if (QLatin1String(c.campo) == QLatin1String("VALOR")) {
            col.FooterKind = TcxSummaryKind::skSum;
            col.FooterFormat = QStringLiteral(",0.00");
        }
    }
    cxGridDistribuicaoDBTableView1->ColumnsChanged();
    h->addWidget(cxGridDistribuicao, 1);
    // The buttons on the right; "Exclui" and "Despesa" came with the page.
    auto *lado = new TPanel(corpo);
    lado->setObjectName(QStringLiteral("Panel2"));
    auto *b = new QVBoxLayout(lado);
    b->setContentsMargins(0, 0, 0, 0);
    b_add_obj_custo_empenho = new TSpeedButton(lado, QStringLiteral("Adiciona"));
    b_add_obj_custo_empenho->setObjectName(QStringLiteral("b_add_obj_custo_empenho"));
    b_add_obj_custo_empenho->setToolTip(QStringLiteral("Adiciona um novo registro"));
    b_modify_obj_custo_empenho = new TSpeedButton(lado, QStringLiteral("Modifica"));
    b_modify_obj_custo_empenho->setObjectName(QStringLiteral("b_modify_obj_custo_empenho"));
    b_modify_obj_custo_empenho->setToolTip(QStringLiteral("Edita o registro corrente"));
    b->addWidget(b_add_obj_custo_empenho);
    b->addWidget(b_modify_obj_custo_empenho);
    // These two buttons already exist on the page and are moved into the new side panel. In Qt
    // setParent hides a widget, even one that was visible, so show() is needed or both would
    // vanish.
    for (QWidget *w : std::initializer_list<QWidget *>{b_exc_obj_custo_empenho, btnDespesa}) {
        w->setParent(lado);
        b->addWidget(w);
        w->show();
    }
    b_exc_obj_custo_empenho->setText(QStringLiteral("Exclui   "));
    b_exc_obj_custo_empenho->setToolTip(QStringLiteral("Exclui o registro corrente"));
    btnDespesa->setToolTip(QStringLiteral("Incluir despesas de viagem"));
    b->addStretch(1);
    h->addWidget(lado);
    // The panel takes a new row below what the page already holds. The column span of -1 stretches
    // it to the right edge of the grid layout, whatever the number of columns.
    if (v)
        v->addWidget(corpo, v->rowCount(), 0, 1, -1);

    // The rateio strip: table number, its search, the apply button and the description.
    if (auto *faixa = qobject_cast<QGridLayout *>(Panel5->layout())) {
        for (TLabel *l : Panel5->findChildren<TLabel *>())
            l->setText(QStringLiteral("Tabela"));
        Edit2 = new TEdit(Panel5);
        Edit2->setObjectName(QStringLiteral("Edit2"));
        SpeedButton1 = new TSpeedButton(Panel5, QStringLiteral("..."));
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton2 = new TSpeedButton(Panel5, QStringLiteral("Aplica"));
        SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
        Label29 = new TLabel(Panel5, QString());
        Label29->setObjectName(QStringLiteral("Label29"));
        // The new controls go after the existing columns, and the column following them takes the
        // free width so they stay together on the left. With two columns already there, the four
        // controls land in columns 2 to 5 and the stretch goes to column 6.
        int coluna = faixa->columnCount();
        for (QWidget *w : std::initializer_list<QWidget *>{Edit2, SpeedButton1, SpeedButton2, Label29})
            faixa->addWidget(w, 0, coluna++);
        faixa->setColumnStretch(coluna, 1);
    }

    PopupMenuDistribuicao = new TPopupMenu(cxGridDistribuicaoDBTableView1);
    Adiciona1 = PopupMenuDistribuicao->Add(QStringLiteral("&Adiciona"), QStringLiteral("Ins"));
    Modifica1 = PopupMenuDistribuicao->Add(QStringLiteral("&Modifica"), QStringLiteral("Alt+Return"));
    Exclui1 = PopupMenuDistribuicao->Add(QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    Despesa1 = PopupMenuDistribuicao->Add(QStringLiteral("Despesa"));
    PopupMenuDistribuicao->ControlsOnly = true;
    PopupMenuDistribuicao->AttachTo(cxGridDistribuicaoDBTableView1);
}

// Connects the controls made by montaDistribuicao to the queries and handlers.
// Q_Objeto_Custo_Empenho holds the lines and is edited through UPD_Objeto_Custo_Empenho,
// Q_Viagem_Despesa follows the current line, and Q_Total_Custo gives the balance. Nothing is
// opened here; the parameters are filled in the BeforeOpen handlers when a query is opened.
void TF_Nota_Entrada_Detalhe_Item_Novo::ligaDistribuicao()
{
    TQuery *q = Q_Objeto_Custo_Empenho;
    q->SQL.SetText(QString::fromLatin1(kLinhas));
    UPD_Objeto_Custo_Empenho = new TUpdateSQL(this);
    UPD_Objeto_Custo_Empenho->setObjectName(QStringLiteral("UPD_Objeto_Custo_Empenho"));
    // The select joins several tables, so the writes are spelled out and touch just the line's own
    // table. Every bind bears the name of a column of kLinhas. A new stored column therefore has
    // to be added to the select, to this insert and to the update below.
    UPD_Objeto_Custo_Empenho->InsertSQL.SetText(QStringLiteral(
        "INSERT /*PRG #1757*/ INTO NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
        "  CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL, KM_ATUAL,\n"
        "  NUM_OS_MANUTENCAO_INDUSTRIAL, QUANTIDADE_OS_MANUTENCAO, NUM_OS_FROTAS)\n"
        "VALUES (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO,\n"
        "  :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :VALOR, :ID_BEM, :QUANTIDADE_COMBUSTIVEL, :KM_ATUAL, :NUM_OS_MANUTENCAO_INDUSTRIAL,\n"
        "  :QUANTIDADE_OS_MANUTENCAO, :NUM_OS_FROTAS)"));
    // The key is found through its :OLD_ value because the SET clause writes the key column as
    // well. Searching by the new value would miss the row if the key had been changed.
    UPD_Objeto_Custo_Empenho->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG #1757*/ NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA,\n"
        "  SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
        "  CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, VALOR = :VALOR,\n"
        "  ID_BEM = :ID_BEM, QUANTIDADE_COMBUSTIVEL = :QUANTIDADE_COMBUSTIVEL, KM_ATUAL = :KM_ATUAL,\n"
        "  NUM_OS_MANUTENCAO_INDUSTRIAL = :NUM_OS_MANUTENCAO_INDUSTRIAL, QUANTIDADE_OS_MANUTENCAO = :QUANTIDADE_OS_MANUTENCAO, NUM_OS_FROTAS = :NUM_OS_FROTAS\n"
        " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    UPD_Objeto_Custo_Empenho->DeleteSQL.SetText(
        QStringLiteral("DELETE /*PRG #1757*/ FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    q->SetUpdateObject(UPD_Objeto_Custo_Empenho);
    // With cached updates a posted line stays in the dataset until the updates are applied. The
    // SUM queries read the table itself, so they see lines that have been written and not those
    // still pending here.
    q->SetCachedUpdates(true);
    q->BeforeOpen = [this](TDataSet *ds) { Q_Objeto_Custo_EmpenhoBeforeOpen(ds); };
    q->AfterOpen = [this](TDataSet *ds) { Q_Objeto_Custo_EmpenhoAfterOpen(ds); };
    q->AfterInsert = [this](TDataSet *ds) { Q_Objeto_Custo_EmpenhoAfterInsert(ds); };
    q->BeforePost = [this](TDataSet *ds) { Q_Objeto_Custo_EmpenhoBeforePost(ds); };
    q->BeforeDelete = [this](TDataSet *ds) { Q_Objeto_Custo_EmpenhoBeforeDelete(ds); };
    DS_Objeto_Custo_Empenho = new TDataSource(this);
    DS_Objeto_Custo_Empenho->setObjectName(QStringLiteral("DS_Objeto_Custo_Empenho"));
    DS_Objeto_Custo_Empenho->SetDataSet(q);
    cxGridDistribuicaoDBTableView1->SetDataSource(DS_Objeto_Custo_Empenho);

    // Finds the trip expense, if there is one, that the current line was made from.
    // Q_Objeto_Custo_EmpenhoBeforeDelete uses its result to release that expense.
    Q_Viagem_Despesa = NovaQuery(this, QStringLiteral("Q_Viagem_Despesa"),
                                 QStringLiteral("SELECT /*PRG #1757*/ d.id_cte_viagem, d.id_cte_viagem_despesa FROM novra_fis.cte_viagem_despesa d\n"
                                                " WHERE d.id_objeto_custo_item_entrada = :ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    // Keeps the trip expense in step with the line under the cursor. With no lines the parameter
    // is null, and since nothing equals NULL in SQL the query opens empty instead of keeping the
    // expense of an earlier line.
    q->AfterScroll = [this](TDataSet *ds) {
        Q_Viagem_Despesa->Close();
        Q_Viagem_Despesa->ParamByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))
            ->SetValue(ds->IsEmpty() ? QVariant() : de(ds, "ID_OBJETO_CUSTO_ITEM_ENTRADA")->Value());
        Q_Viagem_Despesa->Open();
    };
    // What is left is item total plus accessory expenses and freight, less the item's share of the
    // note discount and the lines already stored. With products of 1000, a note discount of 100
    // and an item of 200 with merchandise 200, PERC_DESCONTO is 10 and DESCONTO_NOTA 20; with 50
    // distributed, A_DISTRIBUIR is 200 - 20 - 50 = 130. If the note's items carry discounts of
    // their own, or products and services sum to 0, the percentage is 0 and no share comes off;
    // the second case also avoids dividing by zero.
    Q_Total_Custo = NovaQuery(this, QStringLiteral("Q_Total_Custo"), QString::fromLatin1(kTotais));
    Q_Total_Custo->BeforeOpen = [this](TDataSet *ds) { Q_Total_CustoBeforeOpen(ds); };
    Q_Total_Custo->AfterOpen = [this](TDataSet *ds) { Q_Total_CustoAfterOpen(ds); };
    DS_Total_Custo = new TDataSource(this);
    DS_Total_Custo->setObjectName(QStringLiteral("DS_Total_Custo"));
    DS_Total_Custo->SetDataSet(Q_Total_Custo);
    // Lists the service orders behind the purchase orders delivered with the note, going from
    // purchase order to purchasing process to purchase request. A parameter of 0 for
    // sequencial_ordem_servico switches the filter off and returns them all; another number
    // narrows the list to that order.
    Q_VerificaOrdemServicoIndustrial =
        NovaQuery(this, QStringLiteral("Q_VerificaOrdemServicoIndustrial"),
                  QStringLiteral("SELECT /*PRG #1757*/ DISTINCT sc.sequencial_ordem_servico\n"
                                 "  FROM novra_mat.ordem_compra_entregue oce\n"
                                 "  JOIN novra_mat.ordem_compra oc ON oc.ano_ordem_compra = oce.ano_ordem_compra AND oc.numero_ordem_compra = oce.numero_ordem_compra\n"
                                 "  JOIN novra_mat.processo_compra pc ON pc.ano_processo = oc.ano_processo AND pc.numero_processo = oc.numero_processo\n"
                                 "  JOIN novra_mat.solicitacao_compra sc ON sc.ano_processo = pc.ano_processo AND sc.numero_processo = pc.numero_processo\n"
                                 " WHERE oce.sequencial_nota_entrada = :sequencial_nota_entrada AND sc.sequencial_ordem_servico IS NOT NULL\n"
                                 "   AND (:sequencial_ordem_servico = 0 OR sc.sequencial_ordem_servico = :sequencial_ordem_servico)\n"
                                 " ORDER BY sc.sequencial_ordem_servico"));

    b_add_obj_custo_empenho->OnClick = [this](QObject *s) { b_add_obj_custo_empenhoClick(s); };
    b_modify_obj_custo_empenho->OnClick = [this](QObject *s) { b_modify_obj_custo_empenhoClick(s); };
    b_exc_obj_custo_empenho->OnClick = [this](QObject *s) { b_exc_obj_custo_empenhoClick(s); };
    // The menu entries and the double click press the buttons instead of calling the handlers, so
    // each action has a single route and a single set of checks.
    Adiciona1->OnClick = [this](QObject *) { b_add_obj_custo_empenho->Click(); };
    Modifica1->OnClick = [this](QObject *) { b_modify_obj_custo_empenho->Click(); };
    Exclui1->OnClick = [this](QObject *) { b_exc_obj_custo_empenho->Click(); };
    btnDespesa->OnClick = [this](QObject *s) { btnDespesaClick(s); };
    Despesa1->OnClick = [this](QObject *) { btnDespesa->Click(); };
    cxGridDistribuicaoDBTableView1->OnDblClick = [this](QObject *) { b_modify_obj_custo_empenho->Click(); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
    Edit2->OnExit = [this](QObject *s) { Edit2Exit(s); };
    nota_entrada::lupaNoF3(Edit2, SpeedButton1);
    cbTipoAplicacao->OnClick = [this](QObject *s) { cbTipoAplicacaoClick(s); };
}

// The item's key is bound at each opening, so the lines follow whatever item the editor holds at
// that moment. It must therefore have its key before the lines are opened.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforeOpen(TDataSet *)
{
    Q_Objeto_Custo_Empenho->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
}

// Closing first is what makes the query run again: BeforeOpen then binds the current item and the
// rows are read afresh, including those written straight to the table by the rateio procedure or
// removed by a direct delete.
void TF_Nota_Entrada_Detalhe_Item_Novo::abreLinhasDistribuicao()
{
    Q_Objeto_Custo_Empenho->Close();
    Q_Objeto_Custo_Empenho->Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoAfterOpen(TDataSet *ds)
{
    de(ds, "VALOR")->DisplayFormat = QStringLiteral(",0.00");
    de(ds, "QUANTIDADE_COMBUSTIVEL")->DisplayFormat = QStringLiteral("##,###,##0.00");
    de(ds, "KM_ATUAL")->DisplayFormat = QStringLiteral("##,###,##0");
    de(ds, "QUANTIDADE_OS_MANUTENCAO")->DisplayFormat = QStringLiteral("###,###,##0.00");
    // Loads the trip expense for the line that is current after opening, without relying on the
    // opening to raise a scroll event. On an empty set it clears the expense. The test covers an
    // opening before the handler has been assigned.
    if (ds->AfterScroll)
        ds->AfterScroll(ds);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Total_CustoBeforeOpen(TDataSet *)
{
    // The discount comes from the editor and not from the stored item. The SQL leaves this item
    // out of the sum of stored discounts and adds this value in its place, so a discount just
    // typed counts and isn't added twice.
    const double desconto = valor("VALOR_DESCONTO_ITEM");
    Q_Total_Custo->ParamByName(QStringLiteral("VALOR_DESCONTO"))->SetAsFloat(desconto);
    Q_Total_Custo->ParamByName(QStringLiteral("ITEM"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    Q_Total_Custo->ParamByName(QStringLiteral("NOTA_ENTRADA"))->SetValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Total_CustoAfterOpen(TDataSet *ds)
{
    de(ds, "VALOR_DISTRIBUIDO")->DisplayFormat = QStringLiteral(",0.00");
    de(ds, "A_DISTRIBUIR")->DisplayFormat = QStringLiteral(",0.00");
}

// The totals are a snapshot. They must be read again after the item or its lines change, or a new
// line would propose an outdated balance.
void TF_Nota_Entrada_Detalhe_Item_Novo::reabreTotalCustoItem()
{
    Q_Total_Custo->Close();
    Q_Total_Custo->Open();
}

// Saves the item in the middle of editing, before work on its lines. The lines refer to the item
// by key and kTotais reads the item from its table, so edits still pending in the editor would be
// missing there. With editaAntes the item is first put into edit mode if it isn't already;
// btnDespesaClick passes false and leaves that out.
void TF_Nota_Entrada_Detalhe_Item_Novo::gravaItemIntermediario(bool editaAntes)
{
    TQuery *i = MainTableItem;
    if (editaAntes && !editando())
        i->Edit();
    // The item's own BeforePost is taken off while salva() runs, and the note form's
    // BeforePostItemEntrada is called by hand instead. Whoever adds a rule to the item's
    // BeforePost should know that this intermediate save doesn't run it.
    eventoBefore = i->BeforePost;
    i->BeforePost = nullptr;
    // Puts the handler back on every way out, including when BeforePostItemEntrada or salva()
    // raises; without it the item would go on being posted without its BeforePost. It also returns
    // the item to edit mode, so the user can carry on and later handlers can set its fields.
    struct Devolve {
        TF_Nota_Entrada_Detalhe_Item_Novo *ed;
        ~Devolve()
        {
            ed->MainTableItem->BeforePost = ed->eventoBefore;
            if (!ed->editando())
                ed->MainTableItem->Edit();
        }
    } devolve{this};
    F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
    salva();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoAfterInsert(TDataSet *ds)
{
    // The key is drawn from the sequence at insertion and not at posting, because the balance rule
    // in BeforePost excludes the line by this key. With a null key the comparison <> :ID would
    // match no row and the other lines would count as zero.
    de(ds, "ID_OBJETO_CUSTO_ITEM_ENTRADA")->SetAsFloat(ProximoSequencial(QStringLiteral("novra_mat.sq_objeto_custo_item_entrada")));
    const bool totais = Q_Total_Custo->Active() && !Q_Total_Custo->IsEmpty();
    // Proposes the whole remaining balance, so an item charged to one account needs no typing.
    // With 130 left the new line starts at 130, and the user lowers it to split the cost. The
    // figure is that of the last opening of Q_Total_Custo, which is why
    // b_add_obj_custo_empenhoClick reopens it first; with no totals at hand it is 0.
    de(ds, "VALOR")->SetAsFloat(totais ? de(Q_Total_Custo, "A_DISTRIBUIR")->AsFloat() : 0.0);
    // The line takes its item's key, material, warehouse and note as they stand now. They are
    // copies: a later change in the item doesn't reach lines already inserted.
    for (const char *c : {"SEQUENCIAL_ITEM_ENTRADA", "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"})
        de(ds, c)->SetValue(campo(c)->Value());
}

// An account is valid when it is among those that the item's account list offers for this company,
// note and material. The condition is appended to the shared text, so sqlContasDoItem() has to end
// inside its WHERE clause and keep the alias E for the account table.
bool TF_Nota_Entrada_Detalhe_Item_Novo::contaContabilValida(const QVariant &empenho)
{
    TDataSet *n = nota();
    const QVariant v = escalar(nota_entrada::sqlContasDoItem() + QStringLiteral("\n   AND E.CODIGO_EMPENHO = :EMPENHO"),
                               {{QStringLiteral("EMPENHO"), empenho},
                                {QStringLiteral("EMPRESA"), de(n, "CODIGO_EMPRESA")->Value()},
                                {QStringLiteral("REFERENCIADA"), nota_entrada::notaReferenciada(de(n, "SEQUENCIAL_NOTA_ENTRADA")->Value())},
                                {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), de(n, "SEQUENCIAL_NOTA_ENTRADA")->Value()},
                                {QStringLiteral("CODIGO_MATERIAL"), campo("CODIGO_MATERIAL")->Value()}});
    return !v.isNull();
}

// Checks a line before it is posted; the first rule broken shows its message and aborts the post.
// The flags on m_objetoCusto (mostraBem, mostraFrotas, mostraManutencao, plano_contas_unificado)
// decide which groups of rules apply, so they must be set for the current item before a line is
// posted. Some steps also fill or clear fields of the line.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforePost(TDataSet *ds)
{
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo *ed = m_objetoCusto;
    // 1. The balance of the item as it stands in the editor, less its other stored lines.
    const double outras = escalar(QStringLiteral("SELECT /*PRG #1757 */ NVL(SUM(O.VALOR),0) VALOR FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                                                 " WHERE O.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND O.ID_OBJETO_CUSTO_ITEM_ENTRADA <> :ID"),
                                  {{QStringLiteral("ITEM"), campo("SEQUENCIAL_ITEM_ENTRADA")->Value()},
                                   {QStringLiteral("ID"), de(ds, "ID_OBJETO_CUSTO_ITEM_ENTRADA")->Value()}})
                              .toDouble();
    // Example: merchandise 100, accessory expenses 5, IPI 10, freight 0 and ICMS ST 2 give 117;
    // with 60 in other lines the limit is 57, so 57.00 passes and 57.01 is refused. The line being
    // edited is left out of the 60, otherwise its old value would count against its new one.
    const double limite = (valor("VALOR_MERCADORIA") + valor("DESPESAS_ACESSORIAS") + valor("VALOR_IPI") + valor("VALOR_FRETE")) - outras + valor("VALOR_ICMS_ST");
    // Both sides are brought to cents first, since sums of doubles can end a hair below the exact
    // value. A limit held as 56.999999999 would otherwise refuse a line of 57.00.
    if (centavosPar(limite) < centavosPar(de(ds, "VALOR")->AsFloat()))
        recusa(QStringLiteral("Valor maior que saldo a ser Distribuído!!!"), MB_ICONWARNING, ed->DBEdit3);
    // 2. The asset, when the line names one.
    if (ed->mostraBem) {
        // The user enters the asset's code, but the line stores ID_BEM, so the ID is derived again
        // at each post. An empty code clears the ID, and the next test then refuses the line:
        // while mostraBem is on, an asset is mandatory.
        if (de(ds, "CODIGO_BEM")->IsNull() || de(ds, "CODIGO_BEM")->AsString().trimmed().isEmpty())
            de(ds, "ID_BEM")->Clear();
        else
            de(ds, "ID_BEM")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.BEM"), QStringLiteral("ID_BEM"), QStringLiteral("CODIGO_BEM"), QString(),
                                                  de(ds, "CODIGO_BEM")->Value()));
        if (de(ds, "ID_BEM")->IsNull())
            recusa(QStringLiteral("É obrigatório a escolha um patrimônio.!"), MB_ICONWARNING, ed->DBEdit4);
        // An asset written off, by itself or through the line's cost object, takes no cost.
        if (!escalar(QStringLiteral("SELECT B.DATA_BAIXA FROM NOVRA_FIS.BEM B WHERE B.ID_BEM = :ID_BEM"), {{QStringLiteral("ID_BEM"), de(ds, "ID_BEM")->Value()}})
                 .isNull())
            recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."), MB_ICONERROR, ed->DBEdit4);
        // A line can point to a written-off asset indirectly, through a cost object tied to one,
        // so the cost object gets its own query. It is skipped when the line has no cost object.
        if (!de(ds, "CODIGO_OBJETO_CUSTO")->IsNull()
            && !escalar(QStringLiteral("SELECT B.DATA_BAIXA FROM NOVRA_FIS.BEM B WHERE B.CODIGO_OBJETO_CUSTO = :OBJETO ORDER BY B.ID_BEM"),
                        {{QStringLiteral("OBJETO"), de(ds, "CODIGO_OBJETO_CUSTO")->Value()}})
                    .isNull())
            recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. Por favor verifique."),
                   MB_ICONERROR, ed->DBEdit1);
    }
    // 3. Under the unified chart the account decides the cost object and must be valid.
    if (ed->plano_contas_unificado == 1) {
        // Loads Q_ContaContabil for the line's account. It must come before the reads below, which
        // would otherwise judge the line by the account looked up last.
        ed->verifica_conta_contabil(de(ds, "CODIGO_EMPENHO")->Value());
        TQuery *conta = ed->Q_ContaContabil;
        const bool temConta = conta->Active() && !conta->IsEmpty();
        if (temConta && de(conta, "POSSUI_OBJETO_CUSTO")->AsInteger() >= 1) {
            // When the account has cost objects linked to it, the line's one must be active and
            // among them. A line with no cost object is refused here too, because a null :OBJETO
            // matches nothing.
            const QVariant ligado = escalar(QStringLiteral("SELECT /*PRG #1757*/ O.CODIGO_OBJETO_CUSTO FROM NOVRA_GER.OBJETO_CUSTO O\n"
                                                           " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :OBJETO\n"
                                                           "   AND EXISTS (SELECT 1 FROM novra_fis.conta_contabil_objeto_custo CO\n"
                                                           "                WHERE CO.CODIGO_CONTA_CONTABIL = :CONTA AND CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO)"),
                                            {{QStringLiteral("OBJETO"), de(ds, "CODIGO_OBJETO_CUSTO")->Value()},
                                             {QStringLiteral("CONTA"), de(conta, "CODIGO_CONTA_CONTABIL")->Value()}});
            if (ligado.isNull())
                recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), MB_ICONERROR, ed->DBEdit1);
        }
        const int centro = temConta ? de(conta, "POSSUI_CENTRO_CUSTO")->AsInteger() : 0;
        // An account without a cost centre takes no cost object, so the one entered is removed
        // along with its description instead of being refused. An account that wasn't found counts
        // as having no cost centre.
        if (centro == 0 && !de(ds, "CODIGO_OBJETO_CUSTO")->IsNull()) {
            de(ds, "CODIGO_OBJETO_CUSTO")->Clear();
            de(ds, "DESCRICAO_OBJETO_CUSTO")->Clear();
        }
        if (!de(ds, "CODIGO_EMPENHO")->IsNull() && !contaContabilValida(de(ds, "CODIGO_EMPENHO")->Value()))
            recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
                                  "cadastro de Plano de Contas! "),
                   MB_ICONERROR, ed->DBEdit2);
    }
    // 4. Fuel bought for a vehicle needs its quantity and odometer.
    if (ed->mostraFrotas && (de(ds, "QUANTIDADE_COMBUSTIVEL")->AsFloat() <= 0 || de(ds, "KM_ATUAL")->AsFloat() < 1))
        recusa(QStringLiteral("O Material pertence a um Grupo da Família combustível. ") + QChar(13)
                   + QStringLiteral("Os campos Quantidade e KM Atual são obrigatórios!"),
               MB_ICONWARNING, ed->edtQuantidadeComb);
    // 5. The category's industrial-maintenance order, on an open note.
    if (ed->mostraManutencao && de(nota(), "SITUACAO")->AsString() != QLatin1String("F")) {
        if (de(ds, "NUM_OS_MANUTENCAO_INDUSTRIAL")->AsFloat() == 0)
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!"), MB_ICONWARNING,
                   ed->DBEditNROS);
        if (de(ds, "QUANTIDADE_OS_MANUTENCAO")->AsFloat() == 0)
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a quantidade executada da ordem de serviço na distribuição financeira do "
                                  "item!"),
                   MB_ICONWARNING, ed->DBEditQTOS);
        TQuery *os = Q_VerificaOrdemServicoIndustrial;
        os->Close();
        os->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(de(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value());
        // Zero asks for all the service orders behind the note, and Locate then searches the list.
        // That separates two cases which filtering by the number would merge: no service order at
        // all, and orders that don't include the one entered.
        os->ParamByName(QStringLiteral("sequencial_ordem_servico"))->SetAsFloat(0);
        os->Open();
        // The match is demanded only if the note's purchase orders lead to some service order.
        // When they lead to none, whatever order number the line carries is accepted.
        if (!os->IsEmpty() && !os->Locate(QStringLiteral("sequencial_ordem_servico"), de(ds, "NUM_OS_MANUTENCAO_INDUSTRIAL")->Value()))
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item que esteja relacionado "
                                  "com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!"),
                   MB_ICONWARNING, ed->DBEditNROS);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforeDelete(TDataSet *)
{
    // A trip-expense line gives its expense back; any other line matches no expense.
    const QVariant despesa = Q_Viagem_Despesa->Active() && !Q_Viagem_Despesa->IsEmpty() ? de(Q_Viagem_Despesa, "id_cte_viagem_despesa")->Value() : QVariant();
    auto q = NovaConsulta(QStringLiteral("BEGIN /*PRG #1757*/ UPDATE novra_fis.cte_viagem_despesa SET id_objeto_custo_item_entrada = NULL\n"
                                         " WHERE id_cte_viagem_despesa = :id_cte_viagem_despesa; END;"));
    q->ParamByName(QStringLiteral("id_cte_viagem_despesa"))->SetValue(despesa);
    q->ExecSQL();
}

// Adds a line in a fixed order: check the warehouse, save the item, reread the totals, then open
// the line editor on a new record. The insert takes its proposed value from those totals, so the
// steps can't be swapped.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_add_obj_custo_empenhoClick(QObject *)
{
    if (!b_add_obj_custo_empenho->isEnabled())
        return;
    // An empty name means the warehouse was not accepted for this material and company. Direct
    // application is then switched off in the item and nothing is saved. The check is skipped
    // while the item has no warehouse.
    if (valor("CODIGO_ALMOXARIFADO") > 0) {
        const QString nome = F_Nota_Entrada_Detalhe_Novo->ValidaAlmoxarifado(valor("CODIGO_MATERIAL"), de(nota(), "CODIGO_EMPRESA")->AsFloat(),
                                                                             valor("CODIGO_ALMOXARIFADO"));
        if (nome.isEmpty()) {
            if (DBEdit1->isVisible() && DBEdit1->isEnabled())
                DBEdit1->setFocus();
            if (editando())
                campo("APLICACAO_DIRETA")->SetAsInteger(0);
            return;
        }
    }
    gravaItemIntermediario(true);
    reabreTotalCustoItem();
    // The second condition keeps an item of zero value from being turned away: with nothing to
    // distribute and nothing distributed, the first line may still be added. The message appears
    // only when earlier lines have used up the balance.
    if (!Q_Total_Custo->IsEmpty() && de(Q_Total_Custo, "A_DISTRIBUIR")->AsFloat() == 0 && de(Q_Total_Custo, "VALOR_DISTRIBUIDO")->AsFloat() > 0) {
        aviso(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"));
        return;
    }
    if (!ValidaNotaAlmoxarifado())
        return;
    if (!Q_Objeto_Custo_Empenho->Active())
        abreLinhasDistribuicao();
    TQuery *q = Q_Objeto_Custo_Empenho;
    m_objetoCusto->NovoRegistro(q);
    // Tested after the line editor has returned, since the user may have cancelled. These two
    // controls stay open to change only while the item has no lines, because lines hold copies of
    // the item's data.
    const bool semLinhas = Q_Objeto_Custo_Empenho->IsEmpty();
    DBEdit1->setEnabled(semLinhas);
    b_fornecedor->setEnabled(semLinhas);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_modify_obj_custo_empenhoClick(QObject *)
{
    if (!b_modify_obj_custo_empenho->isEnabled())
        return;
    gravaItemIntermediario(true);
    // Saving the item can change the state of the button or reload the lines, so both are tested
    // again after it; the check at the top covers only the moment of the click.
    if (!b_modify_obj_custo_empenho->isEnabled() || Q_Objeto_Custo_Empenho->IsEmpty())
        return;
    TQuery *q = Q_Objeto_Custo_Empenho;
    m_objetoCusto->AlteraRegistro(q);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_exc_obj_custo_empenhoClick(QObject *)
{
    if (!b_exc_obj_custo_empenho->isEnabled() || !Q_Objeto_Custo_Empenho->Active() || Q_Objeto_Custo_Empenho->IsEmpty())
        return;
    TQuery *q = Q_Objeto_Custo_Empenho;
    m_objetoCusto->ExcluiRegistro(q);
    // Removing the last line unlocks the same two controls that b_add_obj_custo_empenhoClick
    // locked.
    const bool semLinhas = Q_Objeto_Custo_Empenho->IsEmpty();
    DBEdit1->setEnabled(semLinhas);
    b_fornecedor->setEnabled(semLinhas);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnDespesaClick(QObject *)
{
    gravaItemIntermediario(false);
    // Declared before the form is created, so the clean-up also covers a failure while the form is
    // being set up. The form may have written lines for the item, which is why they are read again
    // however it closes.
    struct Reabre {
        TF_Nota_Entrada_Detalhe_Item_Novo *ed;
        ~Reabre()
        {
            delete F_Nota_Entrada_Detalhe_Item_Despesa_Novo;
            F_Nota_Entrada_Detalhe_Item_Despesa_Novo = nullptr;
            // An exception leaving a destructor would end the program, so a failed reopening is
            // swallowed here.
            try {
                ed->abreLinhasDistribuicao();
            } catch (...) {
            }
        }
    } reabre{this};
    F_Nota_Entrada_Detalhe_Item_Despesa_Novo = CreateForm<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>(this);
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo *p = F_Nota_Entrada_Detalhe_Item_Despesa_Novo;
    // The form gets the item's keys before it is shown, so the lines it creates can be tied to
    // this item. Its expense list is limited to the note's company and supplier.
    p->notaEntrada = campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    p->material = campo("CODIGO_MATERIAL")->Value();
    p->almoxarifado = campo("CODIGO_ALMOXARIFADO")->Value();
    p->itemEntrada = campo("SEQUENCIAL_ITEM_ENTRADA")->Value();
    p->Q_ViagemDespesa->Close();
    p->Q_ViagemDespesa->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(de(nota(), "CODIGO_EMPRESA")->Value());
    p->Q_ViagemDespesa->ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(de(nota(), "CODIGO_FORNECEDOR")->Value());
    p->Q_ViagemDespesa->Open();
    p->ShowModal();
}

// ---- rateio table ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton1Click(QObject *)
{
    if (Edit2->isVisible())
        Edit2->setFocus();
    const QVariant v = PesquisaGlobal5(QStringLiteral("SELECT /*PRG #1757*/ t.id_tabela_rateio \"Tabela\", t.descricao \"Descrição\" FROM novra_ger.tabela_rateio t"),
                                       {}, 1, 2, 1);
    if (v.isNull())
        return;
    Edit2->setText(v.toString());
    // Setting the text from code doesn't make the field lose focus, so the exit check is called
    // directly to fetch the description into Label29.
    Edit2Exit(Edit2);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edit2Exit(QObject *)
{
    const QString texto = Edit2->text().trimmed();
    // An empty field is allowed, so the user can leave the strip without choosing a table.
    if (texto.isEmpty())
        return;
    bool numero = false;
    const double tabela = texto.toDouble(&numero);
    // Text that isn't a number never reaches the database and ends in the same message as a number
    // with no table behind it.
    const QVariant descricao = numero ? escalar(QStringLiteral("SELECT /*PRG #1757*/ DESCRICAO FROM NOVRA_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :T"),
                                                {{QStringLiteral("T"), tabela}})
                                      : QVariant();
    if (descricao.isNull()) {
        MessageBox(QStringLiteral("Tabela de Rateio não encontrada!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        // Aborting also stops SpeedButton1Click when the check was called from there. Label29 is
        // not touched on this path.
        Abort();
    }
    Label29->setText(descricao.toString());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton2Click(QObject *)
{
    // The item is saved before the procedure runs, because the procedure works in the database
    // from the item's key and can't see values still pending in the editor.
    gravaItemIntermediario(true);
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty())
        return;
    // The question names the table by the text in Label29, which Edit2Exit filled when the number
    // was last checked.
    if (MessageBox(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label29->text() + QStringLiteral("?"),
                   QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    bool numero = false;
    const double tabela = texto.toDouble(&numero);
    if (!numero) {
        MessageBox(QStringLiteral("O código da Tabela de Rateio deve ser um número!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    TAmpulheta espera;
    aplicaTabelaRateio(tabela);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::aplicaTabelaRateio(double tabela)
{
    // The item's lines replaced as one unit with their reopening; what the caller has pending
    // stays the caller's.
    UnidadeTrabalho unidade(Q_Objeto_Custo_Empenho->database(), QStringLiteral("NOVRA_RATEIO_ITEM"));
    // The procedure creates the lines in the database, outside Q_Objeto_Custo_Empenho. The
    // handlers AfterInsert and BeforePost therefore don't run for them, and the rules held there
    // aren't applied to these lines. Arguments are passed by name, so their order here doesn't
    // matter.
    auto q = NovaConsulta(QStringLiteral("BEGIN /*PRG #1757*/ novra_ger.pkg_tabela_rateio_item.incluir_distribuicao_entrada(p_id_tabela_rateio => "
                                         ":p_id_tabela_rateio, p_codigo_almoxarifado => :p_codigo_almoxarifado, p_codigo_material => :p_codigo_material, "
                                         "p_sequencial_nota_entrada => :p_sequencial_nota_entrada, p_sequencial_item_entrada => :p_sequencial_item_entrada); END;"));
    q->ParamByName(QStringLiteral("p_id_tabela_rateio"))->SetAsFloat(tabela);
    q->ParamByName(QStringLiteral("p_codigo_almoxarifado"))->SetValue(campo("CODIGO_ALMOXARIFADO")->Value());
    q->ParamByName(QStringLiteral("p_codigo_material"))->SetValue(campo("CODIGO_MATERIAL")->Value());
    q->ParamByName(QStringLiteral("p_sequencial_nota_entrada"))->SetValue(de(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->ParamByName(QStringLiteral("p_sequencial_item_entrada"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    q->ExecSQL();
    abreLinhasDistribuicao();
    // Confirmed last, so an error in the procedure or in rereading the lines leaves the unit
    // unconfirmed.
    unidade.confirma();
}

// ---- direct application ----------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::ExisteOrdemCompraMaterial(const QVariant &material, const QVariant &notaEntrada)
{
    // Looks for an approved purchase order item for this material among the orders delivered with
    // the note. The query selects a constant, so a null result can only mean that no row was
    // found.
    return !escalar(QStringLiteral("SELECT /*PRG #1757*/ 1 EXISTE FROM NOVRA_MAT.V_ORDEM_COMPRA_ENTREGUE V\n"
                                   "  JOIN NOVRA_MAT.ITEM_COMPRA IC ON IC.NUMERO_ORDEM_COMPRA = V.NUMERO_ORDEM_COMPRA AND IC.ANO_ORDEM_COMPRA = V.ANO_ORDEM_COMPRA\n"
                                   " WHERE IC.APROVADO = 1 AND IC.CODIGO_MATERIAL = :MATERIAL AND V.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                    {{QStringLiteral("MATERIAL"), material}, {QStringLiteral("NOTA"), notaEntrada}})
                .isNull();
}

// Checks the direct-application choice against the material and may correct the item. False means
// the choice was refused and the caller must uncheck the box. It reads the field APLICACAO_DIRETA,
// not the check box, so the field must already hold the new choice.
bool TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ nvl(APLICACAO_DIRETA,0)APLICACAO_DIRETA, TIPO_MATERIAL FROM NOVRA_MAT.Material\n"
                                         " WHERE CODIGO_MATERIAL = :MATERIAL"));
    q->ParamByName(QStringLiteral("MATERIAL"))->SetValue(campo("CODIGO_MATERIAL")->Value());
    q->Open();
    // A material that isn't found sets no restriction, so the choice stands.
    if (q->IsEmpty())
        return true;
    const QString tipo = de(q.get(), "TIPO_MATERIAL")->AsString();
    const bool marcada = campo("APLICACAO_DIRETA")->AsInteger() == 1;
    if (tipo == QLatin1String("P") && marcada) {
        MessageBox(QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e Aplicação Direta somente é "
                                  "permitido para Material e Serviço. Por favor verifique."),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        if (editando())
            campo("APLICACAO_DIRETA")->SetAsInteger(0);
        return false;
    }
    // For type M without an approved purchase order, the material's own record decides: if it is
    // marked for direct application, the item is marked too and the box is locked, otherwise the
    // box is free. When such an order exists, or the item isn't being edited, neither the field
    // nor the box is touched.
    if (tipo == QLatin1String("M") && !ExisteOrdemCompraMaterial(campo("CODIGO_MATERIAL")->Value(), de(nota(), "SEQUENCIAL_NOTA_ENTRADA")->Value())
        && editando()) {
        if (de(q.get(), "APLICACAO_DIRETA")->AsInteger() == 1) {
            campo("APLICACAO_DIRETA")->SetAsInteger(1);
            cbTipoAplicacao->setEnabled(false);
        } else {
            cbTipoAplicacao->setEnabled(true);
        }
    }
    return true;
}

// Deletes the item's lines with one statement, not row by row through the dataset, so BeforeDelete
// doesn't run. Rereading the lines belongs to the unit, and confirma() is reached only if both
// steps succeed.
void TF_Nota_Entrada_Detalhe_Item_Novo::excluiLinhasDistribuicao()
{
    UnidadeTrabalho unidade(Q_Objeto_Custo_Empenho->database(), QStringLiteral("NOVRA_APLICACAO_DIRETA"));
    auto q = NovaConsulta(QStringLiteral("BEGIN Delete /*PRG #1757*/ from novra_mat.objeto_custo_item_entrada\n"
                                         " where sequencial_item_entrada = :sequencial_item_entrada; END;"));
    q->ParamByName(QStringLiteral("sequencial_item_entrada"))->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
    q->ExecSQL();
    abreLinhasDistribuicao();
    unidade.confirma();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick(QObject *)
{
    const bool marcada = cbTipoAplicacao->Checked();
    // Unchecking would remove the lines, so on a saved item that has lines it is undone and
    // explained. A new item (Novo) passes, and its lines are deleted further down if the category
    // doesn't ask for distribution by item.
    if (!marcada && Q_Objeto_Custo_Empenho->Active() && !Q_Objeto_Custo_Empenho->IsEmpty() && isVisible() && !Novo) {
        if (editando())
            campo("APLICACAO_DIRETA")->SetAsInteger(1);
        cbTipoAplicacao->SetChecked(true);
        MessageBox(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições financeiras relacionadas !"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    // Changes made while the form is still being loaded or is hidden must not show messages or
    // delete lines.
    if (!isVisible())
        return;
    if (!VerificaAplicacaoDireta()) {
        cbTipoAplicacao->SetChecked(false);
        return;
    }
    const QVariant porItem = escalar(QStringLiteral("Select /*PRG #1757*/ objeto_custo_item_nota_entrada from novra_mat.categoria_nota_entrada c\n"
                                                    " where c.sequencial_categoria_entrada = :categoria"),
                                     {{QStringLiteral("categoria"), de(nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}});
    // A category that distributes cost item by item shows the page whether or not the box is
    // checked, so unchecking it there deletes nothing. In the other categories the box decides.
    if (porItem.toInt() != 0) {
        TabSheet2->SetTabVisible(true);
        TabSheet2Show(TabSheet2);
    } else if (cbTipoAplicacao->Checked()) {
        TabSheet2->SetTabVisible(true);
        TabSheet2Show(TabSheet2);
        nota_entrada::pintaEditavel(DBMemo1, true);
    } else {
        // Without direct application the item has no distribution of its own, so the page is
        // hidden and stored lines are deleted. Left in place, they would go on counting as
        // distributed cost with no page to see them on.
        TabSheet2->SetTabVisible(false);
        nota_entrada::pintaEditavel(DBMemo1, false);
        excluiLinhasDistribuicao();
    }
    AjustaForm();
}

// Fits the grid to the note's category and the item's material. It is also called directly from
// cbTipoAplicacaoClick, so the columns are right after the page becomes visible through the check
// box.
void TF_Nota_Entrada_Detalhe_Item_Novo::TabSheet2Show(QObject *)
{
    const QVariant equipamento = escalar(QStringLiteral("Select /*PRG #1757*/ INFORMAR_EQUIPAMENTO_ITEM from novra_mat.categoria_nota_entrada c\n"
                                                        " where c.sequencial_categoria_entrada = :categoria"),
                                         {{QStringLiteral("categoria"), de(nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}});
    // Both conditions are needed: a fuel material in a category that doesn't ask for the equipment
    // shows no quantity or odometer columns.
    const bool combustivel = MaterialFamiliaCombustivel() && equipamento.toInt() == 1;
    const bool os = escalar(QStringLiteral("Select /*PRG #1757*/ EXIGE_OS_MNT_APLICACAO_DIRETA from novra_mat.categoria_nota_entrada c\n"
                                           " where c.sequencial_categoria_entrada = :categoria"),
                            {{QStringLiteral("categoria"), de(nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}})
                        .toInt()
                    == 1;
    TcxGridDBTableView *v = cxGridDistribuicaoDBTableView1;
    for (TcxGridDBColumn &c : v->Columns) {
        if (c.FieldName == QLatin1String("QUANTIDADE_COMBUSTIVEL") || c.FieldName == QLatin1String("KM_ATUAL"))
            c.Visible = combustivel;
        else if (c.FieldName == QLatin1String("NUM_OS_SERVICO") || c.FieldName == QLatin1String("QUANTIDADE_OS_MANUTENCAO"))
            c.Visible = os;
    }
    // The loop changes only the column descriptions; this call makes the grid take them over.
    v->ColumnsChanged();
}
