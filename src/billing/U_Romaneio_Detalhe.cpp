/*
 * Builds, fills and saves the detail window of one load list (romaneio). The edits are bound to
 * the query Q_Romaneio of the billing workspace, reached through Romaneio(), so what the user
 * types lands in that shared row and the window keeps no copy of it. The constructor creates data
 * sets, then controls, then event handlers, then the freight part; FormShow opens the queries for
 * the current load list and decides which tabs, panels and buttons it gets. From then on the exit
 * handlers check each code against the database, fill the dependent columns, and call Abort when a
 * value is refused. B_GravaClick runs its checks first, then posts pending certificate and item
 * rows, and hands over to the base class save last.
 */
#include "billing/U_Romaneio_Detalhe.h"
#include "billing/U_Romaneio_Remessa.h"
#include "billing/U_Romaneio_SQL.h"
#include "billing/U_Romaneio_Transporte.h"

#include "billing/U_Faturamento.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Application.h"
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

// The destructor resets this pointer when it still refers to the instance being destroyed, so test
// it for null before use.
TF_Faturamento_Detalhe_Romaneio *F_Faturamento_Detalhe_Romaneio = nullptr;

namespace {

// Background of a field that is open for typing. SetColor swaps it for kMenu where an invoice or a
// linked weighing locks the field, and for kFaceBotao on the hook and pallet quantities when the
// user has no permission for them.
const QColor kJanela(Qt::white);
const QColor kMenu(240, 240, 240);
const QColor kFaceBotao(212, 208, 200);

// A SQL comment put in through %1 right after SELECT in the query texts of criaDados; it has no
// effect on the rows. Because those texts pass through QString::arg, a new LIKE pattern with a
// percent sign followed by a digit would be taken for a placeholder too.
const char *const kTag = "/*PRG#4407*/";

// Pairs a data set with the source that controls link to. The data set may still be closed, or
// even without SQL text, at this point: the controls are built against the source and get their
// rows when the query is opened.
TDataSource *novaFonte(QObject *owner, TDataSet *ds)
{
    auto *s = new TDataSource(owner);
    s->SetDataSet(ds);
    return s;
}

// A caption, a data edit bound to the workspace row and, when asked, a search
// button and a label.
struct Campo {
    TLabel *rotulo = nullptr;
    TDBEdit *edit = nullptr;
    // Stays null unless campo() was given a button name. The edits paired with a button for F3 in
    // ligaEventos depend on that name having been passed.
    TSpeedButton *botao = nullptr;
    // Stays null unless campo() was given a column for the text.
    TDBText *texto = nullptr;
};

// Adds one row to a panel's grid: caption in column 0, edit in column 1, optional search button in
// column 2, optional text in column 3. An empty botao or colunaTexto leaves its cell free, and
// some callers put another control there, as the second part of the fiscal seal does in row 10.
// The column names belong to the data set behind fonte.
Campo campo(QWidget *parent, QGridLayout *grade, int linha, const QString &caption, const QString &nome, const QString &coluna, TDataSource *fonte,
            const QString &botao = QString(), const QString &colunaTexto = QString())
{
    Campo c;
    c.rotulo = new TLabel(parent, caption);
    grade->addWidget(c.rotulo, linha, 0);
    c.edit = new TDBEdit(parent);
    c.edit->setObjectName(nome);
    c.edit->SetDataSource(fonte);
    c.edit->SetDataField(coluna);
    grade->addWidget(c.edit, linha, 1);
    if (!botao.isEmpty()) {
        c.botao = new TSpeedButton(parent, QStringLiteral("..."));
        c.botao->setObjectName(botao);
        grade->addWidget(c.botao, linha, 2);
    }
    if (!colunaTexto.isEmpty()) {
        c.texto = new TDBText(parent);
        c.texto->SetDataSource(fonte);
        c.texto->SetDataField(colunaTexto);
        grade->addWidget(c.texto, linha, 3);
    }
    return c;
}

}  // namespace

// The order of these calls matters. criaControles links controls to the data sources made by
// criaDados, and ligaEventos copies pointers to edits and buttons into its handlers, so they must
// exist by then. Swapping the calls would store null or unset pointers that fail much later, at
// the first click or exit.
TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(QWidget *owner) : TF_DetailGrid2(owner)
{
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_Romaneio"));
    SetCaption(QStringLiteral("Detalhes Romaneio"));
    criaDados();
    criaControles();
    ligaEventos();
    criaFrete();
    // Set at the end because DBEdit2 gets its value in criaControles.
    FirstTabField = DBEdit2;
}

// The data sets are closed in the destructor body, while the members of this class still exist, so
// a handler that closing sets off can still use them. Left to the base class, the closing would
// come after those members are gone. The search covers direct children, so a data set owned by
// some nested object is not touched.
TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio()
{
    for (TDataSet *ds : findChildren<TDataSet *>(Qt::FindDirectChildrenOnly))
        ds->Close();
    // The comparison keeps a second instance reachable: if the global already points at another
    // window, destroying this one must not wipe it.
    if (F_Faturamento_Detalhe_Romaneio == this)
        F_Faturamento_Detalhe_Romaneio = nullptr;
}

// The row being edited belongs to the workspace, not to this window. F_Faturamento must therefore
// exist whenever this is called, and the returned query must not be closed or deleted here.
TQuery *TF_Faturamento_Detalhe_Romaneio::Romaneio() const
{
    return F_Faturamento->Q_Romaneio;
}
// Ids travel as double throughout this class. Whole numbers stay exact up to 2 to the power of 53,
// so comparing two such ids with == or != works.
double TF_Faturamento_Detalhe_Romaneio::SequencialRomaneio() const
{
    return Romaneio()->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat();
}
double TF_Faturamento_Detalhe_Romaneio::EmpresaRomaneio() const
{
    return Romaneio()->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

// Reads a company parameter as a switch. A closed query, an empty result and an unknown column all
// give 0, so a feature counts as off when nothing is known about it. That also means a misspelled
// column name raises no error, and that calls made before FormShow has opened Q_ParametrosForm
// return 0.
int TF_Faturamento_Detalhe_Romaneio::parametro(const QString &coluna) const
{
    if (!Q_ParametrosForm->Active() || Q_ParametrosForm->IsEmpty())
        return 0;
    TField *f = Q_ParametrosForm->FindField(coluna);
    return f ? f->AsInteger() : 0;
}

// ---- data
// ----------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::criaDados()
{
    const QString tag = QLatin1String(kTag);
    // PARAMETROS is joined with LEFT JOIN, so a company without parameters still yields one row:
    // the NVL columns then hold '3.10' and 0, the other parameter columns are null. The object
    // name is Q_Parametros although the member is Q_ParametrosForm; the workspace has its own
    // Q_Parametros, which is a different query and is read separately below.
    Q_ParametrosForm =
        NovaQuery(this, QStringLiteral("Q_Parametros"),
                  QStringLiteral("SELECT %1 P.IMPORTA_PESOS_PEDIDO, P.FECHAMENTO_FRETE_FATURAMENTO, P.CALCULA_FRETE_AUTOMATICO,\n"
                                 "       P.VALIDAR_TIPO_FRETE_ROMANEIO, P.UTILIZA_CONTROLE_CSN, P.UTILIZA_SELO_FISCAL,\n"
                                 "       P.DESABILITAR_PESAGEM_BALANCAO, P.RETENCAO_ICMS_FRETE, P.RETENCAO_ICMS_FRETE_ALIQUOTA,\n"
                                 "       P.RETENCAO_ICMS_FRETE_CFOP, P.INF_NUMERO_LOTE_PRODUTO, NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,\n"
                                 "       NVL(P.ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE, P.LAYOUT_INTEGRACAO,\n"
                                 "       P.SOLICITA_PLACA_EXPEDICAO, PA.CODIGO_PAIS\n"
                                 "  FROM NOVRA_FIS.EMPRESA E\n"
                                 "  LEFT JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
                                 "  LEFT JOIN NOVRA_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS\n"
                                 " WHERE E.CODIGO_EMPRESA = :codigo_empresa")
                      .arg(tag));
    // FormShow binds this to the company selected in the workspace, whereas Q_ParametrosForm is
    // bound to the company of the load list. The two can differ, so the parameter values are not
    // interchangeable.
    Q_ParametrosExportacao =
        NovaQuery(this, QStringLiteral("Q_ParametrosExportacao"),
                  QStringLiteral("SELECT %1 MASCARA_CERTIFICADO_SANITARIO, MASCARA_NUMERO_CONTAINER FROM NOVRA_VEN.PARAMETRO_EXPORTACAO\n"
                                 " WHERE CODIGO_EMPRESA = :codigo_empresa")
                      .arg(tag));
    // FormShow reads the two columns by position, hooks as Fields(0) and pallets as Fields(1), so
    // keep their order when adding a column. The user name is compared without regard to case or
    // surrounding blanks.
    Q_PermissaoFuncionario = NovaQuery(this, QStringLiteral("Q_PermissaoFuncionario"),
                                       QStringLiteral("SELECT %1 NVL(PERMITE_INF_QTDE_GANCHOS_ROMAN, 0) PERMITE_INF_QTDE_GANCHOS_ROMAN,\n"
                                                      "       NVL(PERMITE_INF_QTDE_PALLET_ROMAN, 0) PERMITE_INF_QTDE_PALLET_ROMAN\n"
                                                      "  FROM NOVRA_RH.FUNCIONARIO WHERE TRIM(UPPER(USERNAME)) = TRIM(UPPER(:usuario))")
                                           .arg(tag));
    // Takes the user from the database session through USER, which is why it has no parameter,
    // unlike Q_PermissaoFuncionario.
    Q_Funcionario =
        NovaQuery(this, QStringLiteral("Q_Funcionario"),
                  QStringLiteral("SELECT %1 NVL(PERMITE_FECHAMENTO_FRETE_VENDA, 0) PERMITE_FECHAMENTO_FRETE_VENDA FROM NOVRA_RH.FUNCIONARIO\n"
                                 " WHERE TRIM(UPPER(USERNAME)) = TRIM(UPPER(USER))")
                      .arg(tag));
    // The first row is an empty state, which lets the user take a chosen state away again. ORDEM
    // keeps it on top: sorted by UF alone, Oracle would put the null last. The entry '.' of the
    // state table is left out.
    Q_UF = NovaQuery(this, QStringLiteral("Q_UF"),
                     QStringLiteral("SELECT %1 UF FROM (SELECT NULL UF, 0 ORDEM FROM DUAL UNION ALL\n"
                                    "  SELECT UF, 1 ORDEM FROM NOVRA_MAT.ESTADO WHERE UF <> '.') X ORDER BY ORDEM, UF")
                         .arg(tag));
    DS_UF = novaFonte(this, Q_UF);
    // The list depends on the first character of the layout version. With '3.10' it is 3, which is
    // not above 3, so just the codes 0, 1, 2, 3, 4 and 9 are offered; with '4.00' it is 4 and
    // every row of the table passes. The sort order counts as well, because FormShow takes the
    // first row as the default for a load list without a modality.
    Q_ModalidadePadrao =
        NovaQuery(this, QStringLiteral("Q_ModalidadePadrao"),
                  QStringLiteral("SELECT %1 CODIGO_MODALIDADE_FRETE,\n"
                                 "       SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) DESC_MODALIDADE\n"
                                 "  FROM NOVRA_FIS.MODALIDADE_FRETE_NFE\n"
                                 " WHERE CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) OR TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3\n"
                                 " ORDER BY CODIGO_MODALIDADE_FRETE")
                      .arg(tag));
    DS_ModalidadePadrao = novaFonte(this, Q_ModalidadePadrao);
    Q_TIpoOperacaoTransportadora =
        NovaQuery(this, QStringLiteral("Q_TIpoOperacaoTransportadora"),
                  QStringLiteral("SELECT %1 ID_TIPO_OPERACAO_TRANSP, CODIGO_INTEGRACAO_MULTICTE || ' - ' || DESCRICAO DESCRICAO\n"
                                 "  FROM NOVRA_VEN.TIPO_OPERACAO_TRANSP ORDER BY CODIGO_INTEGRACAO_MULTICTE")
                      .arg(tag));
    DS_TipoOperacao = novaFonte(this, Q_TIpoOperacaoTransportadora);
    // The combo on the transport tab addresses the view's columns by their accented names, Código
    // and Descrição. As the select uses an asterisk, renaming them in the view breaks the combo
    // without any change to this text.
    Q_TipoCarga = NovaQuery(this, QStringLiteral("Q_TipoCarga"), QStringLiteral("SELECT %1 * FROM NOVRA_FIS.V_TIPO_CARGA").arg(tag));
    DS_TipoCarga = novaFonte(this, Q_TipoCarga);
    // There can be several containers, one or more per order. FormShow uses the first row, so
    // ORDER BY decides that the lowest ID_CONTAINER supplies the number.
    Q_Container = NovaQuery(this, QStringLiteral("Q_Container"),
                            QStringLiteral("SELECT %1 C.SEQUENCIAL_PEDIDO, C.NUMERO_CONTAINER FROM NOVRA_VEN.CONTAINER C\n"
                                           "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO\n"
                                           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY C.ID_CONTAINER")
                                .arg(tag));
    // Created without SQL text, as are the other queries here that get an empty string; the text
    // has to be set before the query is opened. The object must already exist so that the grid and
    // the handlers can be linked to it.
    Q_Item_Pedido = NovaQuery(this, QStringLiteral("Q_Item_Pedido"), QString());
    // With cached updates a Post changes the row in memory, and the database sees it when the
    // updates are applied, using the statements of the update object linked below.
    Q_Item_Pedido->SetCachedUpdates(true);
    Upd_Item_Pedido = new TUpdateSQL(this);
    Upd_Item_Pedido->SetName(QStringLiteral("Upd_Item_Pedido"));
    Q_Item_Pedido->SetUpdateObject(Upd_Item_Pedido);
    DS_Item_Pedido = novaFonte(this, Q_Item_Pedido);
    Q_TotalItem = NovaQuery(this, QStringLiteral("Q_TotalItem"), QString());
    DS_TotalItem = novaFonte(this, Q_TotalItem);
    Q_ImportaItensPedido = NovaQuery(this, QStringLiteral("Q_ImportaItensPedido"), QString());
    Q_ItensSemLeitorLodrinha = NovaQuery(this, QStringLiteral("Q_ItensSemLeitorLodrinha"), QString());
    // Also cached, but no update object is linked to it here, in contrast to Q_Item_Pedido. On
    // saving, B_GravaClick posts the row under edit and then calls AtualizaItensSemLeitor.
    Q_ItensSemLeitorLodrinha->SetCachedUpdates(true);
    DS_ItensSemLeitorLodrinha = novaFonte(this, Q_ItensSemLeitorLodrinha);
    Q_TotalItensLodrinha = NovaQuery(this, QStringLiteral("Q_TotalItensLodrinha"), QString());
    DS_TotalItensLodrinha = novaFonte(this, Q_TotalItensLodrinha);
    Q_VerificaItensSemLeitorLodrinha = NovaQuery(this, QStringLiteral("Q_VerificaItensSemLeitorLodrinha"), QString());
    Q_Credito_Cliente = NovaQuery(this, QStringLiteral("Q_Credito_Cliente"), QString());
    DS_Credito_Cliente = novaFonte(this, Q_Credito_Cliente);
    Q_Categoria = NovaQuery(this, QStringLiteral("Q_Categoria"), QString());
    // Gives one row per order of the load list. The entity is joined with LEFT JOIN so that a
    // customer without one still appears. FormShow takes the limit type from the first order but
    // looks for entity type 'E' in every row, so this must not be cut down to a single row.
    Q_Cliente = NovaQuery(this, QStringLiteral("Q_Cliente"),
                          QStringLiteral("SELECT %1 E.TIPO_ENTIDADE, C.TIPO_LIMITE_PEDIDO FROM NOVRA_VEN.PEDIDO P\n"
                                         "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                         "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.SEQUENCIAL_PEDIDO")
                              .arg(tag));
    Q_Pedidos_Dia = NovaQuery(this, QStringLiteral("Q_Pedidos_Dia"), QString());
    // Plates are compared without hyphens and blanks, so 'ABC-1234', 'ABC 1234' and 'ABC1234' are
    // the same vehicle. Weighings whose gross weight is missing or zero are skipped. TRUNC drops
    // the time of day, which makes both date limits inclusive, and the highest ID_PESAGEM comes
    // first.
    Q_Pesagem =
        NovaQuery(this, QStringLiteral("Q_Pesagem"),
                  QStringLiteral("SELECT %1 P.PESO_LIQUIDO FROM NOVRA_PEC.PESAGEM P\n"
                                 " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(P.PESO_BRUTO, 0) > 0\n"
                                 "   AND REPLACE(REPLACE(TRIM(P.PLACA), '-', ''), ' ', '') = REPLACE(REPLACE(TRIM(:PLACA), '-', ''), ' ', '')\n"
                                 "   AND TRUNC(P.DATA_PESO_BRUTO) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
                                 " ORDER BY P.ID_PESAGEM DESC")
                      .arg(tag));
    // An item's recorded gross weight wins; without one it is worked out from the quantity to
    // invoice plus packaging per unit. Example: quantity 10, EMBALAGEM_INDIVIDUAL 0.05 times
    // QUANTIDADE_EMBALAGEM 4, package weight 0.3 and no tare give 10 + (0.2 + 0.3) * 10 = 15. For
    // classification 'CCO' the packaging part is dropped and the result is 10. As an aggregate
    // without GROUP BY it returns one row even for a load list without items, and NVL turns that
    // row into zeros.
    Q_PesoBruto = NovaQuery(
        this, QStringLiteral("Q_PesoBruto"),
        QStringLiteral("SELECT %1 NVL(SUM(CASE WHEN IP.QUANTIDADE_PESO_BRUTO IS NOT NULL THEN IP.QUANTIDADE_PESO_BRUTO\n"
                       "   ELSE NVL(IP.QUANTIDADE_FATURAR, 0) + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') <> 'CCO'\n"
                       "     THEN (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))\n"
                       "          * NVL(IP.QUANTIDADE_FATURAR, 0) ELSE 0 END END), 0) PESO_BRUTO,\n"
                       "       NVL(SUM(IP.QUANTIDADE_PESO), 0) PESO_LIQUIDO\n"
                       "  FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                       "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                       "  LEFT JOIN NOVRA_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM\n"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO")
            .arg(tag));
    Q_Certificado = NovaQuery(this, QStringLiteral("Q_Certificado"),
                              QStringLiteral("SELECT %1 ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL\n"
                                             "  FROM NOVRA_VEN.ROMANEIO_CERTIFICADO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                                             " ORDER BY ID_ROMANEIO_CERTIFICADO")
                                  .arg(tag));
    // Added and deleted certificates wait in memory until the updates are applied, so the three
    // statements below must cover insert, change and delete. Their parameters are matched to the
    // columns of the select by name.
    Q_Certificado->SetCachedUpdates(true);
    UpdateSQLCertificado = new TUpdateSQL(this);
    UpdateSQLCertificado->SetName(QStringLiteral("UpdateSQLCertificado"));
    UpdateSQLCertificado->InsertSQL.SetText(
        QStringLiteral("INSERT INTO NOVRA_VEN.ROMANEIO_CERTIFICADO (ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO, CERTIFICADO_SANITARIO_NACIONAL)\n"
                       "VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, :CERTIFICADO_SANITARIO_NACIONAL)"));
    // The OLD_ parameter carries the value from before the edit, so the row is still found if its
    // own id was among the changed columns.
    UpdateSQLCertificado->ModifySQL.SetText(QStringLiteral(
        "UPDATE NOVRA_VEN.ROMANEIO_CERTIFICADO SET ID_ROMANEIO_CERTIFICADO = :ID_ROMANEIO_CERTIFICADO, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO,\n"
        "       CERTIFICADO_SANITARIO_NACIONAL = :CERTIFICADO_SANITARIO_NACIONAL WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO"));
    // Deleting asks for the old load list id as well as the old certificate id, so a row that has
    // meanwhile moved to another load list is not removed.
    UpdateSQLCertificado->DeleteSQL.SetText(
        QStringLiteral("DELETE FROM NOVRA_VEN.ROMANEIO_CERTIFICADO WHERE ID_ROMANEIO_CERTIFICADO = :OLD_ID_ROMANEIO_CERTIFICADO\n"
                       "   AND SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO"));
    Q_Certificado->SetUpdateObject(UpdateSQLCertificado);
    DS_Certificado = novaFonte(this, Q_Certificado);
}

// ---- controls
// ------------------------------------------------------------------------------------

QWidget *TF_Faturamento_Detalhe_Romaneio::criaColunaCredito(const QString &nome, bool rede)
{
    // The column is a child of GroupBox4, so the group must have been created before this is
    // called.
    auto *col = new QWidget(GroupBox4);
    col->setObjectName(nome);
    auto *l = new QVBoxLayout(col);
    l->setContentsMargins(2, 0, 2, 0);
    l->addWidget(new TLabel(col, rede ? QStringLiteral("Rede") : QStringLiteral("Cliente")));
    // These six fields line up by position with the captions of GroupBox4, from the order limit
    // down to the balance. Inserting or moving one here needs the same change in the caption list
    // of criaControles. Just the first field depends on rede; the other five are the same in both
    // columns.
    const QStringList campos = {rede ? QStringLiteral("VALOR_LIMITE_PEDIDO_REDE") : QStringLiteral("VALOR_LIMITE_PEDIDO"),
                                QStringLiteral("VALOR_CREDITO_TOTAL"),
                                QStringLiteral("VALOR_TOLERANCIA_CTG"),
                                QStringLiteral("VALOR_DEBITO_FINANCEIRO"),
                                QStringLiteral("VALOR_DEBITO_PED_EXIBICAO"),
                                QStringLiteral("VALOR_DISPONIVEL_EXIBICAO")};
    for (const QString &c : campos) {
        auto *t = new TDBText(col);
        // The column name goes in front, as in colunaRede_VALOR_CREDITO_TOTAL, because both
        // columns show the same fields and the bare field name would occur twice.
        t->setObjectName(nome + QLatin1Char('_') + c);
        t->SetDataSource(DS_Credito_Cliente);
        t->SetDataField(c);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->addWidget(t);
    }
    return col;
}

// Creates the controls and links them to their sources, but opens no query. Visibility, colours,
// editing rights and lists depend on the load list and are settled in FormShow. The parent given
// to a control matters beyond layout: HabilitaCamposPorNotas finds the edits and buttons as direct
// children of their panels.
void TF_Faturamento_Detalhe_Romaneio::criaControles()
{
    // Without a workspace the controls are built with no source instead of failing here;
    // everything that goes through Romaneio() still needs the workspace.
    TDataSource *fonte = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    b_ImportaPesos = ToolBar1->AddButton(QStringLiteral("b_ImportaPesos"), QStringLiteral("Importar Pesos"));
    ToolButton2 = ToolBar1->AddButton(QStringLiteral("ToolButton2"), QString());
    ToolButton2->setEnabled(false);
    b_CalcularFrete = ToolBar1->AddButton(QStringLiteral("b_CalcularFrete"), QStringLiteral("Calcular Frete"));
    b_FecharFrete = ToolBar1->AddButton(QStringLiteral("b_FecharFrete"), QStringLiteral("Fechar Frete"));
    btnEncerrar = ToolBar1->AddButton(QStringLiteral("btnEncerrar"), QStringLiteral("&Fechar Romaneio"),
                                      QStringLiteral("Encerrar / Reabrir Encerramento do Frete"));
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    // The menu entries are addressed by position. Entries 0 and 2 are wired to adding and deleting
    // certificates in ligaEventos, so a change in the order of the inherited menu would shift all
    // three uses.
    PopupMenu2->Items().at(1)->setEnabled(false);  // "&Modifica"

    auto *raiz = new QVBoxLayout(Panel_Client);
    pgc_dados_gerais = new TPageControl(Panel_Client);
    pgc_dados_gerais->setObjectName(QStringLiteral("pgc_dados_gerais"));
    TBS_dados_gerais = new TTabSheet(pgc_dados_gerais, QStringLiteral("Dados Gerais"));
    TBS_dados_gerais->setObjectName(QStringLiteral("TBS_dados_gerais"));
    TBS_frete = new TTabSheet(pgc_dados_gerais, QStringLiteral("Frete"));
    TBS_frete->setObjectName(QStringLiteral("TBS_frete"));
    pFrete = new TPanel(TBS_frete);
    pFrete->setObjectName(QStringLiteral("pFrete"));
    (new QVBoxLayout(TBS_frete))->addWidget(pFrete);
    raiz->addWidget(pgc_dados_gerais, 1);

    auto *geral = new QVBoxLayout(TBS_dados_gerais);
    // The data panels scroll, so the window keeps the heights it is given.
    auto *rolagem = new QScrollArea(TBS_dados_gerais);
    // Lets the panel fill the width of the scroll area and grow with it; otherwise it would keep
    // its own size and leave the rest blank.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    pnlPainelDados = new TPanel(rolagem);
    pnlPainelDados->setObjectName(QStringLiteral("pnlPainelDados"));
    rolagem->setWidget(pnlPainelDados);
    geral->addWidget(rolagem, 1);
    auto *dados = new QHBoxLayout(pnlPainelDados);
    pnlDadosEsquerda = new TPanel(pnlPainelDados);
    pnlDadosEsquerda->setObjectName(QStringLiteral("pnlDadosEsquerda"));
    dados->addWidget(pnlDadosEsquerda, 1);
    auto *esquerda = new QVBoxLayout(pnlDadosEsquerda);

    // Makes a panel with its own grid and appends it to the left column, so the order of the calls
    // below is the order on screen from top to bottom. It returns both because callers need the
    // panel as parent and the grid for placing.
    auto painel = [&](const QString &nome) {
        auto *p = new TPanel(pnlDadosEsquerda);
        p->setObjectName(nome);
        esquerda->addWidget(p);
        auto *g = new QGridLayout(p);
        g->setContentsMargins(2, 2, 2, 2);
        return std::pair{p, g};
    };

    auto [pNumero, gNumero] = painel(QStringLiteral("PanelNumeroRomaneio"));
    PanelNumeroRomaneio = pNumero;
    gNumero->addWidget(new TLabel(pNumero, QStringLiteral("Romaneio")), 0, 0);
    DBText1 = new TDBText(pNumero);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->SetDataSource(fonte);
    DBText1->SetDataField(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    gNumero->addWidget(DBText1, 0, 1);
    Campo c = campo(pNumero, gNumero, 1, QStringLiteral("Transportadora"), QStringLiteral("DBEdit2"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
                    fonte, QStringLiteral("b_transportadora"), QStringLiteral("RAZAO_SOCIAL"));
    DBEdit2 = c.edit;
    b_transportadora = c.botao;
    DBTextTransportadora = c.texto;
    gNumero->addWidget(new TLabel(pNumero, QStringLiteral("Modalidade Frete")), 2, 0);
    dblkModalidadeFrete = new TDBLookupComboBox(pNumero);
    dblkModalidadeFrete->setObjectName(QStringLiteral("dblkModalidadeFrete"));
    // The modality query is still closed here. FormShow opens it once the layout version is known
    // and then calls reloadList, without which the combo would keep the list it read now.
    dblkModalidadeFrete->ListSource = DS_ModalidadePadrao;
    dblkModalidadeFrete->KeyField = QStringLiteral("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->ListField = QStringLiteral("DESC_MODALIDADE");
    dblkModalidadeFrete->SetDataSource(fonte);
    dblkModalidadeFrete->SetDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    // Spans columns 1 to 3, since this row has neither a search button nor a text beside it.
    gNumero->addWidget(dblkModalidadeFrete, 2, 1, 1, 3);
    c = campo(pNumero, gNumero, 3, QStringLiteral("Carregamento"), QStringLiteral("DBEditCarregamento"), QStringLiteral("CARREGAMENTO"), fonte);
    lblCarregamento = c.rotulo;
    DBEditCarregamento = c.edit;
    c = campo(pNumero, gNumero, 4, QStringLiteral("Pedido CT-e"), QStringLiteral("edtPedidoCTe"), QStringLiteral("ID_CTE_PEDIDO"), fonte,
              QStringLiteral("btnPesquisaPedidoCTe"));
    lblPedidoCTe = c.rotulo;
    edtPedidoCTe = c.edit;
    btnPesquisaPedidoCTe = c.botao;
    // This caption and its combo are shown or hidden together by HabilitaTipoOperacaoMultiCTe,
    // which is why the caption is kept in a member while other captions are not.
    lblTipoOperacao = new TLabel(pNumero, QStringLiteral("Tipo Operação"));
    gNumero->addWidget(lblTipoOperacao, 5, 0);
    cmbTipoOperacaoTransportadora = new TDBLookupComboBox(pNumero);
    cmbTipoOperacaoTransportadora->setObjectName(QStringLiteral("cmbTipoOperacaoTransportadora"));
    cmbTipoOperacaoTransportadora->ListSource = DS_TipoOperacao;
    cmbTipoOperacaoTransportadora->KeyField = QStringLiteral("ID_TIPO_OPERACAO_TRANSP");
    cmbTipoOperacaoTransportadora->ListField = QStringLiteral("DESCRICAO");
    cmbTipoOperacaoTransportadora->SetDataSource(fonte);
    cmbTipoOperacaoTransportadora->SetDataField(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"));
    gNumero->addWidget(cmbTipoOperacaoTransportadora, 5, 1, 1, 3);

    auto [pSetor, gSetor] = painel(QStringLiteral("PanelSetorEntrega"));
    PanelSetorEntrega = pSetor;
    c = campo(pSetor, gSetor, 0, QStringLiteral("Setor Entrega"), QStringLiteral("DBEdit15"), QStringLiteral("CODIGO_SETOR_ENTREGA"), fonte,
              QStringLiteral("b_setor_entrega"), QStringLiteral("DESCRICAO_SETOR_ENTREGA"));
    DBEdit15 = c.edit;
    b_setor_entrega = c.botao;
    DBTextSetor = c.texto;

    auto [p1, g1] = painel(QStringLiteral("Panel1"));
    Panel1 = p1;
    DBEdit6 = campo(p1, g1, 0, QStringLiteral("Lacre"), QStringLiteral("DBEdit6"), QStringLiteral("NUMERO_LACRE"), fonte).edit;
    g1->addWidget(new TLabel(p1, QStringLiteral("Horário Lacre")), 1, 0);
    cxDBTimeEdit1 = new TcxDBTimeEdit(p1);
    cxDBTimeEdit1->setObjectName(QStringLiteral("cxDBTimeEdit1"));
    cxDBTimeEdit1->SetDataSource(fonte);
    cxDBTimeEdit1->SetDataField(QStringLiteral("HORARIO_LACRE"));
    g1->addWidget(cxDBTimeEdit1, 1, 1);
    DBEdit3 = campo(p1, g1, 2, QStringLiteral("Número Certificado"), QStringLiteral("DBEdit3"), QStringLiteral("NUMERO_CERTIFICADO"), fonte).edit;
    c = campo(p1, g1, 3, QStringLiteral("Veículo"), QStringLiteral("DBEdit7"), QStringLiteral("CODIGO_VEICULO"), fonte, QStringLiteral("b_veiculo"),
              QStringLiteral("VEICULO_DESCRICAO"));
    DBEdit7 = c.edit;
    b_veiculo = c.botao;
    DBText4 = c.texto;
    c = campo(p1, g1, 4, QStringLiteral("Motorista"), QStringLiteral("DBEdit8"), QStringLiteral("CODIGO_MOTORISTA"), fonte,
              QStringLiteral("b_motorista"), QStringLiteral("MOTORISTA_NOME"));
    DBEdit8 = c.edit;
    b_motorista = c.botao;
    DBText6 = c.texto;
    c = campo(p1, g1, 5, QStringLiteral("Entregador 1"), QStringLiteral("DBEdit9"), QStringLiteral("CODIGO_ENTREGADOR"), fonte,
              QStringLiteral("b_entregador"), QStringLiteral("ENTREGADOR_NOME"));
    DBEdit9 = c.edit;
    b_entregador = c.botao;
    DBText10 = c.texto;
    c = campo(p1, g1, 6, QStringLiteral("Entregador 2"), QStringLiteral("DBE_Entregador2"), QStringLiteral("CODIGO_ENTREGADOR2"), fonte,
              QStringLiteral("b_entregador2"), QStringLiteral("ENTREGADOR_NOME2"));
    DBE_Entregador2 = c.edit;
    b_entregador2 = c.botao;
    DBText13 = c.texto;
    DBEdit17 = campo(p1, g1, 7, QStringLiteral("Placa 1a. Carreta"), QStringLiteral("DBEdit17"), QStringLiteral("PLACA_CARRETA"), fonte).edit;
    DBEdit18 = campo(p1, g1, 8, QStringLiteral("Placa 2a. Carreta"), QStringLiteral("DBEdit18"), QStringLiteral("PLACA_CARRETA2"), fonte).edit;
    c = campo(p1, g1, 9, QStringLiteral("Pesagem"), QStringLiteral("DBEdit13"), QStringLiteral("ID_PESAGEM"), fonte, QStringLiteral("btn_pesagem"),
              QStringLiteral("DESCRICAO_PESAGEM"));
    DBEdit13 = c.edit;
    btn_pesagem = c.botao;
    // No button name is passed, so column 2 of row 10 remains free and takes the second edit of
    // the seal, the digit, created just below.
    c = campo(p1, g1, 10, QStringLiteral("Selo Fiscal"), QStringLiteral("DBEdit16"), QStringLiteral("SELO_FISCAL_NUMERO"), fonte);
    lblSeloFiscal = c.rotulo;
    DBEdit16 = c.edit;
    DBEdit19 = new TDBEdit(p1);
    DBEdit19->setObjectName(QStringLiteral("DBEdit19"));
    DBEdit19->SetDataSource(fonte);
    DBEdit19->SetDataField(QStringLiteral("SELO_FISCAL_DIGITO"));
    g1->addWidget(DBEdit19, 10, 2);
    c = campo(p1, g1, 11, QStringLiteral("Série"), QStringLiteral("DBEdit20"), QStringLiteral("SELO_FISCAL_SERIE"), fonte);
    lblSerie = c.rotulo;
    DBEdit20 = c.edit;
    CheckBox1 = new TCheckBox(p1, QStringLiteral("Importar Pesos"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    g1->addWidget(CheckBox1, 12, 1);

    auto [pPlaca, gPlaca] = painel(QStringLiteral("pnlPlacaVeiculo"));
    pnlPlacaVeiculo = pPlaca;
    DBEdit1 = campo(pPlaca, gPlaca, 0, QStringLiteral("Placa Veículo / UF"), QStringLiteral("DBEdit1"), QStringLiteral("PLACA_VEICULO"), fonte).edit;
    // Shares the row of the plate and uses the free button column. The state chosen here picks the
    // input mask of the plate when the combo is left.
    cmbUF = new TDBLookupComboBox(pPlaca);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbUF->ListSource = DS_UF;
    cmbUF->KeyField = QStringLiteral("UF");
    cmbUF->ListField = QStringLiteral("UF");
    cmbUF->SetDataSource(fonte);
    cmbUF->SetDataField(QStringLiteral("UF_PLACA"));
    gPlaca->addWidget(cmbUF, 0, 2);

    auto [p2, g2] = painel(QStringLiteral("Panel2"));
    Panel2 = p2;
    DBEdit4 = campo(p2, g2, 0, QStringLiteral("Qtde. Ganchos"), QStringLiteral("DBEdit4"), QStringLiteral("QUANTIDADE_GANCHO"), fonte).edit;
    DBEdit5 = campo(p2, g2, 1, QStringLiteral("Qtde. Pallet"), QStringLiteral("DBEdit5"), QStringLiteral("QUANTIDADE_PALLET"), fonte).edit;

    auto [p5, g5] = painel(QStringLiteral("Panel5"));
    Panel5 = p5;
    DBEdit11 = campo(p5, g5, 0, QStringLiteral("Número Container"), QStringLiteral("DBEdit11"), QStringLiteral("NUMERO_CONTAINER"), fonte).edit;
    DBEdit12 = campo(p5, g5, 1, QStringLiteral("Lacre Agência"), QStringLiteral("DBEdit12"), QStringLiteral("NUMERO_LACRE_AGENCIA"), fonte).edit;
    dbEdtLacreNavio = campo(p5, g5, 2, QStringLiteral("Lacre Navio"), QStringLiteral("dbEdtLacreNavio"), QStringLiteral("LACRE_NAVIO"), fonte).edit;
    dbEdtLacreInsp =
        campo(p5, g5, 3, QStringLiteral("Lacre Inspeção"), QStringLiteral("dbEdtLacreInsp"), QStringLiteral("LACRE_INSPECAO"), fonte).edit;

    Label3 = new TLabel(pnlDadosEsquerda);
    Label3->setObjectName(QStringLiteral("Label3"));
    esquerda->addWidget(Label3);

    GroupBox4 = new TGroupBox(pnlPainelDados, QStringLiteral("Situação do Cliente "));
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto *credito = new QHBoxLayout(GroupBox4);
    auto *legendas = new QVBoxLayout;
    // An empty caption that sits level with the headings of the two credit columns; without it
    // every caption would stand one line too high beside its value.
    legendas->addWidget(new TLabel(GroupBox4, QString()));
    Label20 = new TLabel(GroupBox4, QStringLiteral("Limite p/ Pedido"));
    Label20->setObjectName(QStringLiteral("Label20"));
    legendas->addWidget(Label20);
    // The texts contain accented letters, hence fromUtf8. Together with Label20 above they make
    // six captions, matching the six fields of criaColunaCredito in the same order.
    for (const char *t : {"Limite Crédito", "Tolerância Categ.", "Débito", "Pedidos Pendentes", "Saldo"})
        legendas->addWidget(new TLabel(GroupBox4, QString::fromUtf8(t)));
    credito->addLayout(legendas);
    colunaCliente = criaColunaCredito(QStringLiteral("colunaCliente"), false);
    colunaRede = criaColunaCredito(QStringLiteral("colunaRede"), true);
    credito->addWidget(colunaCliente);
    credito->addWidget(colunaRede);
    dados->addWidget(GroupBox4);

    PageControl1 = new TPageControl(TBS_dados_gerais);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order of the calls below fixes the page numbers. There are eight pages, and both
    // FormShow and DBEdit2Exit walk the numbers 0 to 7 to find out whether a tab is visible, so a
    // ninth page needs those loops extended.
    auto aba = [this](const QString &nome, const QString &caption) {
        auto *t = new TTabSheet(PageControl1, caption);
        t->setObjectName(nome);
        return t;
    };
    TabPedidoSemLeitor = aba(QStringLiteral("TabPedidoSemLeitor"), QStringLiteral("Pedidos Sem Leitor"));
    TabPedidoSemLeitorLodrinha = aba(QStringLiteral("TabPedidoSemLeitorLodrinha"), QStringLiteral("Pedido Sem Leitor"));
    TabSheet2 = aba(QStringLiteral("TabSheet2"), QStringLiteral("Fretes por Pedido"));
    TabSheet3 = aba(QStringLiteral("TabSheet3"), QStringLiteral("Certificado Sanitário Nacional"));
    TabFreteAutomatico = aba(QStringLiteral("TabFreteAutomatico"), QStringLiteral("Fretes por Pedido"));
    TabExpedicaoArmazem = aba(QStringLiteral("TabExpedicaoArmazem"), QStringLiteral("Expedição Armazém"));
    tbsTransporte = aba(QStringLiteral("tbsTransporte"), QStringLiteral("Transporte"));
    tabRemessaFormacaoLote = aba(QStringLiteral("tabRemessaFormacaoLote"), QStringLiteral("Remessa Formação Lote"));
    // Called after tabRemessaFormacaoLote exists, so its contents have a tab to go on.
    criaRemessa();
    PageControl1->setMinimumHeight(120);
    geral->addWidget(PageControl1, 1);

    // Items shipped without a reader
    {
        auto *l = new QVBoxLayout(TabPedidoSemLeitor);
        grdFamiliaGrupo = new TcxGrid(TabPedidoSemLeitor);
        grdFamiliaGrupoDBTableView1 = grdFamiliaGrupo->AddView();
        grdFamiliaGrupoDBTableView1->setObjectName(QStringLiteral("grdFamiliaGrupoDBTableView1"));
        TcxGridDBTableView *v = grdFamiliaGrupoDBTableView1;
        v->AddColumn(QStringLiteral("DESCRICAO_PEDIDO"), QStringLiteral("Pedido"), 160);
        v->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 60);
        v->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
        // The reference returned by AddColumn is used up before the next column is added. Keep it
        // that way here and for the columns below, because a growing column list may move its
        // elements.
        TcxGridDBColumn &falta = v->AddColumn(QStringLiteral("CANCELADO"), QStringLiteral("Em Falta"), 60);
        falta.CheckBox = true;
        v->AddColumn(QStringLiteral("NUMERO_LOTE_PRODUTO"), QStringLiteral("Nr. Lote"), 80);
        TcxGridDBColumn &qtd = v->AddColumn(QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"), 80);
        // The sum stands in the grid footer under its own column; the quantity is formatted with
        // two decimals and the weight below with three.
        qtd.FooterKind = TcxSummaryKind::skSum;
        qtd.FooterFormat = QStringLiteral(",#,##0.00");
        TcxGridDBColumn &peso = v->AddColumn(QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"), 80);
        peso.FooterKind = TcxSummaryKind::skSum;
        peso.FooterFormat = QStringLiteral(",#,##0.000");
        v->AddColumn(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und"), 40);
        // Whether this column can be edited is not fixed here: FormShow switches it by the item's
        // INF_PESO_BRUTO_FECHA_ROMANEIO, and does the same for the lot column by its own rule.
        v->AddColumn(QStringLiteral("QUANTIDADE_PESO_BRUTO"), QStringLiteral("Peso Bruto"), 80);
        v->SetDataSource(DS_Item_Pedido);
        // Called once the columns are complete. FormShow repeats the call after it has changed
        // visibility and editing of columns, and any later change to Columns should be followed by
        // it too.
        v->ColumnsChanged();
        l->addWidget(grdFamiliaGrupo, 1);
        auto *rodape = new QHBoxLayout;
        btnObterPeso = new TSpeedButton(TabPedidoSemLeitor, QStringLiteral("Obter Peso"));
        btnObterPeso->setObjectName(QStringLiteral("btnObterPeso"));
        btnObterPeso->setToolTip(QStringLiteral("Obter Peso Líquido da Pesagem Balanção informada"));
        rodape->addWidget(btnObterPeso);
        rodape->addStretch(1);
        rodape->addWidget(new TLabel(TabPedidoSemLeitor, QStringLiteral("Valor Total")));
        lblValorTotal = new TDBText(TabPedidoSemLeitor);
        lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
        lblValorTotal->SetDataSource(DS_TotalItem);
        lblValorTotal->SetDataField(QStringLiteral("VALOR_TOTAL"));
        rodape->addWidget(lblValorTotal);
        lblQuilos = new TDBText(TabPedidoSemLeitor);
        lblQuilos->SetDataSource(DS_TotalItem);
        lblQuilos->SetDataField(QStringLiteral("QUANTIDADE_QUILOS"));
        rodape->addWidget(lblQuilos);
        l->addLayout(rodape);
    }
    {
        auto *l = new QVBoxLayout(TabPedidoSemLeitorLodrinha);
        grdItensSemLeitorLodrinha = new TcxGrid(TabPedidoSemLeitorLodrinha);
        dbgItensSemLeitorLodrinha = grdItensSemLeitorLodrinha->AddView();
        dbgItensSemLeitorLodrinha->setObjectName(QStringLiteral("dbgItensSemLeitorLodrinha"));
        TcxGridDBTableView *v = dbgItensSemLeitorLodrinha;
        v->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Pedido"), 70);
        v->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 60);
        v->AddColumn(QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição"), 200);
        v->AddColumn(QStringLiteral("DESCRICAO_TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und."), 40);
        v->AddColumn(QStringLiteral("QUANTIDADE_PEDIDO"), QStringLiteral("Qtd. Pedido"), 80);
        // Shipped weight and shipped quantity are the two columns of this grid marked for editing
        // here; the rest is for reading.
        v->AddColumn(QStringLiteral("PESO_BRUTO"), QStringLiteral("Expedido (Kg)"), 90).Editing = true;
        v->AddColumn(QStringLiteral("QUANTIDADE_EXPEDIDA"), QStringLiteral("Quantidade"), 80).Editing = true;
        v->AddColumn(QStringLiteral("PESO_EMBALAGEM"), QStringLiteral("Peso Embalagem"), 90);
        v->SetDataSource(DS_ItensSemLeitorLodrinha);
        v->ColumnsChanged();
        l->addWidget(grdItensSemLeitorLodrinha, 1);
        // The load list's ordered and shipped totals, by unit and by weight.
        auto *rodape = new QHBoxLayout;
        rodape->addStretch(1);
        rodape->addWidget(new TLabel(TabPedidoSemLeitorLodrinha, QStringLiteral("Total")));
        // Takes the member by reference, so the new text is stored in the member named in the call
        // and not in a copy. Object and column names are plain ASCII, while the hint may hold
        // accents and is therefore read as UTF-8.
        auto total = [&](TDBText *&texto, const char *nome, const char *campo, const char *dica) {
            texto = new TDBText(TabPedidoSemLeitorLodrinha);
            texto->setObjectName(QString::fromLatin1(nome));
            texto->SetDataSource(DS_TotalItensLodrinha);
            texto->SetDataField(QString::fromLatin1(campo));
            texto->setToolTip(QString::fromUtf8(dica));
            rodape->addWidget(texto);
        };
        rodape->addWidget(new TLabel(TabPedidoSemLeitorLodrinha, QStringLiteral("Und")));
        total(lblTotalPedidoUnidade, "lblTotalPedidoUnidade", "QUANTIDADE_PEDIDO_UNIDADE", "Total Pedido Unidade");
        total(lblTotalExpedidoUnidade, "lblTotalExpedidoUnidade", "QUANTIDADE_EXPEDIDA", "Total Expedido Unidade");
        rodape->addWidget(new TLabel(TabPedidoSemLeitorLodrinha, QStringLiteral("Peso")));
        total(lblTotalPedidoPeso, "lblTotalPedidoPeso", "QUANTIDADE_PEDIDO_PESO", "Total Pedido Peso");
        total(lblTotalExpedidoPeso, "lblTotalExpedidoPeso", "PESO_EXPEDIDO", "Total Expedido Peso");
        l->addLayout(rodape);
        // The display formats are set after every opening, because fields can be created anew when
        // a query opens and would then have lost them. A column missing from the result is
        // skipped.
        Q_TotalItensLodrinha->AfterOpen = [](TDataSet *ds) {
            const std::pair<const char *, const char *> formatos[] = {{"QUANTIDADE_PEDIDO_UNIDADE", ",0"},
                                                                       {"QUANTIDADE_PEDIDO_PESO", ",0.000"},
                                                                       {"QUANTIDADE_EXPEDIDA", ",0.00"},
                                                                       {"PESO_EXPEDIDO", ",0.000"}};
            // With ',0.000' a weight of 1234.5 is shown with a thousands separator and three
            // decimals, while ',0' shows ordered units without decimals.
            for (const auto &[campo, formato] : formatos)
                if (TField *f = ds->FindField(QString::fromLatin1(campo)))
                    f->DisplayFormat = QString::fromLatin1(formato);
            // The totals' texts were drawn as the row arrived: once more in their format.
            ds->DisableControls();
            ds->EnableControls();
        };
    }
    // Certificates
    {
        auto *l = new QVBoxLayout(TabSheet3);
        auto *botoes = new QHBoxLayout;
        btn_Adiciona = new TSpeedButton(TabSheet3, QStringLiteral("&Adiciona"));
        btn_Adiciona->setObjectName(QStringLiteral("btn_Adiciona"));
        btn_excluir = new TSpeedButton(TabSheet3, QStringLiteral("&Exclui"));
        btn_excluir->setObjectName(QStringLiteral("btn_excluir"));
        botoes->addWidget(btn_Adiciona);
        botoes->addWidget(btn_excluir);
        botoes->addStretch(1);
        l->addLayout(botoes);
        // Enter inside this grid is caught by FormKeyPress and handled by DBGrid2ColExit instead
        // of the window's usual treatment of the key.
        DBGrid2 = new TDBGrid(TabSheet3);
        DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
        DBGrid2->AddColumn(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"), QStringLiteral("CSN"), 200);
        DBGrid2->SetDataSource(DS_Certificado);
        l->addWidget(DBGrid2, 1);
    }
    // Transport: predominant product of the cargo
    {
        auto *g = new QGridLayout(tbsTransporte);
        g->addWidget(new TLabel(tbsTransporte, QStringLiteral("Tipo da Carga")), 0, 0);
        DBLKTipoCarga = new TDBLookupComboBox(tbsTransporte);
        DBLKTipoCarga->setObjectName(QStringLiteral("DBLKTipoCarga"));
        DBLKTipoCarga->ListSource = DS_TipoCarga;
        DBLKTipoCarga->KeyField = QStringLiteral("Código");
        DBLKTipoCarga->ListField = QStringLiteral("Descrição");
        DBLKTipoCarga->SetDataSource(fonte);
        DBLKTipoCarga->SetDataField(QStringLiteral("TIPO_CARGA"));
        g->addWidget(DBLKTipoCarga, 0, 1, 1, 3);
        // The edit shows the product code, but the row also holds the product's key in
        // SQ_PRODUTO_PREDOMINANTE. The search button and the exit handler fill that key, so code
        // and key have to be written together.
        Campo p = campo(tbsTransporte, g, 1, QStringLiteral("Produto Predominante"), QStringLiteral("DBEProdPredominante"),
                        QStringLiteral("CODIGO_PRODUTO"), fonte, QStringLiteral("B_ProdPredominante"), QStringLiteral("DESC_PRODUTO"));
        DBEProdPredominante = p.edit;
        B_ProdPredominante = p.botao;
        DBTextProduto = p.texto;
        g->addWidget(new TLabel(tbsTransporte, QStringLiteral("Código NCM")), 2, 0);
        // The dash stands for no product; DBEProdPredominanteExit puts it back when a code is not
        // found.
        LBL_NCM = new TLabel(tbsTransporte, QStringLiteral("-"));
        LBL_NCM->setObjectName(QStringLiteral("LBL_NCM"));
        g->addWidget(LBL_NCM, 2, 1);
        g->addWidget(new TLabel(tbsTransporte, QStringLiteral("GTIN")), 2, 2);
        LBL_GTIN = new TLabel(tbsTransporte);
        LBL_GTIN->setObjectName(QStringLiteral("LBL_GTIN"));
        g->addWidget(LBL_GTIN, 2, 3);
        p = campo(tbsTransporte, g, 3, QStringLiteral("CEP Inicial"), QStringLiteral("DBE_CEPInicial"), QStringLiteral("CEP_INICIAL"), fonte,
                  QStringLiteral("B_CEPInicial"));
        DBE_CEPInicial = p.edit;
        B_CEPInicial = p.botao;
        p = campo(tbsTransporte, g, 4, QStringLiteral("CEP Final"), QStringLiteral("DBE_CEPFinal"), QStringLiteral("CEP_FINAL"), fonte,
                  QStringLiteral("B_CEPFinal"));
        DBE_CEPFinal = p.edit;
        B_CEPFinal = p.botao;
    }
    // A starting size. AjustaAlturaFormulario later changes the height according to what is
    // visible and leaves the width alone.
    resize(1000, 770);
}

void TF_Faturamento_Detalhe_Romaneio::ligaEventos()
{
    // Makes F3 in an edit press its search button. The button pointer is copied into the handler,
    // so the button must exist already and must not be null. Setting key to 0 marks the key as
    // used, so nothing after this handler reacts to it as well.
    auto f3 = [](TDBEdit *edit, TSpeedButton *botao) {
        edit->OnKeyDown = [botao](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3) {
                key = 0;
                botao->Click();
            }
        };
    };
    // These handlers run both when the user leaves an edit and when pesquisa calls OnExit itself,
    // so a typed value and a chosen value go through the same check.
    DBEdit2->OnExit = [this](QObject *s) { DBEdit2Exit(s); };
    DBEdit7->OnExit = [this](QObject *s) { DBEdit7Exit(s); };
    DBEdit8->OnExit = [this](QObject *s) { DBEdit8Exit(s); };
    DBEdit9->OnExit = [this](QObject *s) { DBEdit9Exit(s); };
    DBE_Entregador2->OnExit = [this](QObject *s) { DBE_Entregador2Exit(s); };
    DBEdit15->OnExit = [this](QObject *s) { DBEdit15Exit(s); };
    DBEdit13->OnExit = [this](QObject *s) { DBEdit13Exit(s); };
    edtPedidoCTe->OnExit = [this](QObject *s) { edtPedidoCTeExit(s); };
    DBE_CEPInicial->OnExit = [this](QObject *s) { DBE_CEPInicialExit(s); };
    DBE_CEPFinal->OnExit = [this](QObject *s) { DBE_CEPFinalExit(s); };
    DBEProdPredominante->OnExit = [this](QObject *s) { DBEProdPredominanteExit(s); };
    cmbUF->OnExit = [this](QObject *s) { cmbUFExit(s); };
    // The pairs for F3. An edit listed here must have been created by campo() with a button name,
    // otherwise its second half would be null.
    for (auto [e, b] : {std::pair{DBEdit2, b_transportadora}, std::pair{DBEdit7, b_veiculo}, std::pair{DBEdit8, b_motorista},
                        std::pair{DBEdit9, b_entregador}, std::pair{DBE_Entregador2, b_entregador2}, std::pair{DBEdit15, b_setor_entrega},
                        std::pair{DBEdit13, btn_pesagem}, std::pair{edtPedidoCTe, btnPesquisaPedidoCTe}, std::pair{DBE_CEPInicial, B_CEPInicial},
                        std::pair{DBE_CEPFinal, B_CEPFinal}, std::pair{DBEProdPredominante, B_ProdPredominante}})
        f3(e, b);

    // Builds a search without running it: the returned function executes when the button is
    // clicked. The text is captured by value because the parameter no longer exists by then.
    // ResultField 2 makes the search return the second column, the code, while the first is what
    // the user reads.
    auto palavra = [](const QString &sql) {
        return [sql]() -> QVariant {
            F_PesquisaGlobal->Query->Close();
            F_PesquisaGlobal->Query->SQL.SetText(sql);
            F_PesquisaGlobal->ResultField = 2;
            F_PesquisaGlobal->WordSearch = true;
            return F_PesquisaGlobal->Open();
        };
    };
    // Returns a function that writes the chosen value into one column of the load list. It asks
    // for Romaneio() at the moment of writing and holds no field pointer, so it keeps working if
    // the query has been reopened in between.
    auto escreve = [this](const QString &coluna) { return [this, coluna](const QVariant &v) { Romaneio()->FieldByName(coluna)->SetValue(v); }; };
    // Captured by value with [=, this], because the helpers escreve and palavra are local to
    // ligaEventos and are gone when the click happens. A capture by reference would point at dead
    // objects.
    b_transportadora->OnClick = [=, this](QObject *) { pesquisa(DBEdit2, PesquisaTransportadora, escreve(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))); };
    b_motorista->OnClick = [=, this](QObject *) { pesquisa(DBEdit8, PesquisaFuncionario, escreve(QStringLiteral("CODIGO_MOTORISTA"))); };
    b_entregador->OnClick = [=, this](QObject *) { pesquisa(DBEdit9, PesquisaFuncionario, escreve(QStringLiteral("CODIGO_ENTREGADOR"))); };
    b_entregador2->OnClick = [=, this](QObject *) { pesquisa(DBE_Entregador2, PesquisaFuncionario, escreve(QStringLiteral("CODIGO_ENTREGADOR2"))); };
    b_setor_entrega->OnClick = [=, this](QObject *) {
        pesquisa(DBEdit15,
                 palavra(QStringLiteral("SELECT s.Descricao \"Descrição\", s.Codigo_Setor_Entrega \"Código\" FROM NOVRA_VEN.SETOR_ENTREGA s\n"
                                        " WHERE UPPER(s.descricao) LIKE :WordSearch ORDER BY s.descricao")),
                 escreve(QStringLiteral("CODIGO_SETOR_ENTREGA")));
    };
    b_veiculo->OnClick = [=, this](QObject *) { pesquisa(DBEdit7, PesquisaVeiculo, escreve(QStringLiteral("CODIGO_VEICULO"))); };
    // The postal code is written as text through toString(), whatever type the search returned.
    // Afterwards pesquisa runs the exit handler, which looks the code up again.
    B_CEPInicial->OnClick = [=, this](QObject *) {
        pesquisa(
            DBE_CEPInicial,
            [] {
                return F_PesquisaGlobal5->Open(QStringLiteral("SELECT c.CEP \"CEP\", c.LOGRADOURO \"Logradouro\" FROM NOVRA_FIN.CEP c"), 1, 1, 1,
                                               pgWordSearch);
            },
            [this](const QVariant &v) { Romaneio()->FieldByName(QStringLiteral("CEP_INICIAL"))->SetAsString(v.toString()); });
    };
    B_CEPFinal->OnClick = [=, this](QObject *) {
        pesquisa(
            DBE_CEPFinal,
            [] {
                return F_PesquisaGlobal5->Open(QStringLiteral("SELECT c.CEP \"CEP\", c.LOGRADOURO \"Logradouro\" FROM NOVRA_FIN.CEP c"), 1, 1, 1,
                                               pgWordSearch);
            },
            [this](const QVariant &v) { Romaneio()->FieldByName(QStringLiteral("CEP_FINAL"))->SetAsString(v.toString()); });
    };
    // Writes the visible code and then the product's key, which it looks up by that code. The exit
    // handler that pesquisa calls next adds the description and the NCM and GTIN labels.
    B_ProdPredominante->OnClick = [=, this](QObject *) {
        pesquisa(
            DBEProdPredominante,
            [] {
                return F_PesquisaGlobal5->Open(
                    QStringLiteral("SELECT p.CODIGO_PRODUTO \"Código\", p.DESCRICAO \"Descrição\" FROM NOVRA_VEN.PRODUTO p"), 1, 2, 1, pgWordSearch);
            },
            [this](const QVariant &v) {
                Romaneio()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(v);
                Romaneio()
                    ->FieldByName(QStringLiteral("SQ_PRODUTO_PREDOMINANTE"))
                    ->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
                                          QString(), v));
            });
    };
    // Has its own click method in place of pesquisa, since its SQL needs the current company and
    // carrier, and an abandoned search clears the field here.
    btnPesquisaPedidoCTe->OnClick = [this](QObject *s) { btnPesquisaPedidoCTeClick(s); };
    btn_pesagem->OnClick = [this](QObject *s) { btn_pesagemClick(s); };
    btnObterPeso->OnClick = [this](QObject *s) { btnObterPesoClick(s); };
    b_ImportaPesos->OnClick = [this](QObject *s) { b_ImportaPesosClick(s); };
    btnEncerrar->OnClick = [this](QObject *s) { btnEncerrarClick(s); };
    CheckBox1->OnClick = [this](QObject *s) { CheckBox1Click(s); };
    btn_Adiciona->OnClick = [this](QObject *s) { btn_AdicionaClick(s); };
    btn_excluir->OnClick = [this](QObject *s) { btn_excluirClick(s); };
    // The menu entries press the buttons, so both ways of adding or deleting end in the same
    // handler.
    PopupMenu2->Items().at(0)->OnClick = [this](QObject *) { btn_Adiciona->Click(); };
    PopupMenu2->Items().at(2)->OnClick = [this](QObject *) { btn_excluir->Click(); };
    // The cargo types are read again each time the user turns to the transport tab, so entries
    // added meanwhile appear in the list.
    PageControl1->OnChange = [this](QObject *) {
        if (PageControl1->ActivePage() == tbsTransporte) {
            Q_TipoCarga->Close();
            Q_TipoCarga->Open();
        }
    };

    Q_Item_Pedido->BeforePost = [this](TDataSet *ds) { Q_Item_PedidoBeforePost(ds); };
    Q_Item_Pedido->AfterPost = [this](TDataSet *ds) { Q_Item_PedidoAfterPost(ds); };
    Q_Item_Pedido->AfterScroll = [this](TDataSet *ds) { Q_Item_PedidoAfterScroll(ds); };
    // Rows are never added here: an inserted row goes away at once.
    Q_Item_Pedido->AfterInsert = [](TDataSet *ds) { ds->Cancel(); };
    // Stops an insert before a row exists, while the item query above lets the row appear and
    // cancels it at once. Both lists show what the orders contain, so neither may gain rows from
    // the grid.
    Q_ItensSemLeitorLodrinha->BeforeInsert = [](TDataSet *) { Abort(); };
    Q_ItensSemLeitorLodrinha->BeforePost = [this](TDataSet *ds) { Q_ItensSemLeitorLodrinhaBeforePost(ds); };
    Q_ItensSemLeitorLodrinha->AfterPost = [this](TDataSet *ds) { Q_ItensSemLeitorLodrinhaAfterPost(ds); };
    Q_Certificado->BeforePost = [this](TDataSet *ds) { Q_CertificadoBeforePost(ds); };
    Q_Certificado->AfterPost = [this](TDataSet *ds) { Q_CertificadoAfterPost(ds); };
    // Fills the key and the load list id as soon as the row appears. The user types just the
    // certificate, and the insert statement needs all three values.
    Q_Certificado->AfterInsert = [this](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("ID_ROMANEIO_CERTIFICADO"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_ROMANEIO_CERTIFICADO")));
        ds->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    };
    // "Em Falta" posts at once: the value at the start of the edit tells whether
    // it changed.
    Q_Item_Pedido->AfterEdit = [this](TDataSet *ds) { m_emFaltaAntes = ds->FieldByName(QStringLiteral("CANCELADO"))->AsInteger(); };
}

// The common path behind most search buttons: put the load list into edit mode, focus the edit,
// run the search, write the result, run the exit check. When the search is left without a choice
// the column keeps its value, though the row stays in edit mode. The search and the writing come
// in as functions so that each button supplies just its SQL and its column.
void TF_Faturamento_Detalhe_Romaneio::pesquisa(TDBEdit *edit, const std::function<QVariant()> &abre,
                                               const std::function<void(const QVariant &)> &escreve)
{
    TQuery *r = Romaneio();
    if (!EmEdicao(r))
        r->Edit();
    // The focus moves to the edit before the search opens, so it is already there when the exit
    // handler refuses the chosen value.
    SetActiveControl(edit);
    const QVariant v = abre();
    if (v.isNull() || !v.isValid())
        return;
    escreve(v);
    // Writing to the field does not make the user leave the edit, so the handler is called by
    // hand. Without this, descriptions and keys that depend on the code would still belong to the
    // previous one.
    if (edit->OnExit)
        edit->OnExit(edit);
}

// ---- showing
// -------------------------------------------------------------------------------------

namespace {

// The mask of the field an edit shows (the workspace's load-list field), which the edit takes
// when it is linked to the field again.
void mascaraCampo(TDBEdit *edit, const QString &mascara)
{
    // The mask is stored on the field and the field belongs to the workspace's query, so the mask
    // outlives this window; FormClose clears the one of the plate for that reason. An edit without
    // a field, or one whose mask is already right, is left alone, which spares it the new link.
    TField *f = edit->Field();
    if (!f || f->EditMask == mascara)
        return;
    f->EditMask = mascara;
    edit->SetDataField(edit->DataLink.FieldName());
}

}  // namespace

// Prepares the window for the current load list. The numbered steps depend on each other:
// parameters are opened before parametro() is asked, order types are known before the lot column
// is set, the tabs are decided before the page control and the height, and the active page is
// chosen last of all. The method may run again for another load list, so flags are reset and
// queries closed before they are used.
void TF_Faturamento_Detalhe_Romaneio::FormShow()
{
    TQuery *r = Romaneio();
    auto campoR = [r](const char *n) { return r->FieldByName(QString::fromLatin1(n)); };
    // Selects between the two faces of the window: true for the freight view, false for the load
    // list view with item weights and customer credit.
    const bool frete = F_Faturamento->frete;
    // 1
    mascaraCampo(DBEdit1, MascaraPlaca(campoR("UF_PLACA")->AsString()));
    // A missing modality counts as 0, and B_GravaClick treats 0 as freight paid by the issuer,
    // with the mandatory fields that follow from it.
    vCodigoModalidadeFrete = campoR("CODIGO_MODALIDADE_FRETE")->IsNull() ? 0 : campoR("CODIGO_MODALIDADE_FRETE")->AsInteger();
    PageControl1->setCurrentIndex(0);
    // Remembered before the user can change anything; DBEdit7Exit passes it on together with the
    // new text.
    vCodigoVeiculoOld = campoR("CODIGO_VEICULO")->Value();
    TF_DetailGrid2::FormShow();
    // 2
    const bool semNotas = campoR("NOTAS_FISCAIS")->AsFloat() <= 0;
    // Once invoices exist these panels are disabled as a whole, which disables the controls in
    // them too. The colours that show this to the user follow in step 24.
    for (QWidget *p : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel2), static_cast<QWidget *>(Panel5)})
        p->setEnabled(semNotas);
    vExecutouAtualizacaoLimiteCredCliente = false;
    // 3
    Q_ParametrosForm->Close();
    // A new parameter value takes effect when the query is opened, hence the sequence of closing,
    // setting and opening here and in the blocks that follow.
    Q_ParametrosForm->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(EmpresaRomaneio());
    Q_ParametrosForm->Open();
    Q_ParametrosExportacao->Close();
    // This is the company selected in the workspace, not the one stored in the load list.
    Q_ParametrosExportacao->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(F_Faturamento->EmpresaSelecionada());
    Q_ParametrosExportacao->Open();
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    Q_Certificado->Close();
    Q_Certificado->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_Certificado->Open();
    Q_PesoBruto->Close();
    Q_PesoBruto->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_PesoBruto->Open();
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName(QStringLiteral("PLACA"))->SetAsString(campoR("PLACA_VEICULO")->AsString());
    Q_Pesagem->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaRomaneio());
    // The departure date counts, and the load list's own date stands in when there is none.
    // Weighings are then accepted from the day before up to that day: for a departure on 10 March,
    // those of 9 and 10 March.
    const QDate saida = campoR("DATA_SAIDA")->IsNull() ? campoR("DATA")->AsDateTime().date() : campoR("DATA_SAIDA")->AsDateTime().date();
    Q_Pesagem->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(saida.addDays(-1));
    Q_Pesagem->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(saida);
    Q_Pesagem->Open();
    MASK_CNPJ = ValorConfiguracao(QStringLiteral("MASCARA_CNPJ")).toString();
    // 4
    v_pedido_exportacao = false;
    const QVariant pais = Q_ParametrosForm->IsEmpty() ? QVariant() : Q_ParametrosForm->FieldByName(QStringLiteral("CODIGO_PAIS"))->Value();
    // Removes the input masks from the three plate edits, since foreign plates do not fit them,
    // and sets v_pedido_exportacao. The flag matters later: cmbUFExit checks it and would
    // otherwise put the mask back as soon as the state is left.
    auto semMascaras = [this] {
        for (TDBEdit *e : {DBEdit1, DBEdit17, DBEdit18})
            mascaraCampo(e, QString());
        v_pedido_exportacao = true;
    };
    // An unknown country leaves the masks in place; they go when a country is given and it is not
    // 55.
    if (!pais.isNull() && pais.toInt() != 55)
        semMascaras();
    // Has to come after Q_ParametrosForm is open, because it asks parametro(), which gives 0 for a
    // closed query.
    HabilitaTipoOperacaoMultiCTe();
    // 5
    Q_Cliente->Close();
    Q_Cliente->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_Cliente->Open();
    // Reset on each showing, so that an export load list shown before does not leave the lot
    // column open for the next one.
    colunaLoteEditavel = false;
    if (!Q_Cliente->IsEmpty()) {
        // The cursor stands on the first order, whose customer decides the caption. Any type other
        // than P or D leaves the caption as it was.
        const QString tipo = Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString();
        if (tipo == QLatin1String("P"))
            Label20->SetCaption(QStringLiteral("Limite p/ Pedido"));
        else if (tipo == QLatin1String("D"))
            Label20->SetCaption(QStringLiteral("Limite p/ Dia"));
        // One customer of type 'E' among all orders is enough. Several do no harm, because
        // semMascaras and the flag give the same result when applied again.
        for (Q_Cliente->First(); !Q_Cliente->Eof(); Q_Cliente->Next())
            if (Q_Cliente->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("E")) {
                semMascaras();
                colunaLoteEditavel = true;
            }
    }
    // 6
    if (!Q_ParametrosExportacao->IsEmpty()) {
        const QString m = Q_ParametrosExportacao->FieldByName(QStringLiteral("MASCARA_NUMERO_CONTAINER"))->AsString();
        if (!m.isEmpty())
            mascaraCampo(DBEdit11, m);
    }
    // 7
    const bool comPesagem = !campoR("ID_PESAGEM")->IsNull();
    // With a weighing linked, plate and state are locked, as they belong to the weighed vehicle.
    DBEdit1->setEnabled(!comPesagem);
    cmbUF->setEnabled(!comPesagem);
    // A weighing is linked but the plate is still empty: the exit handler of the weighing edit is
    // run as if the user had just left it.
    if (comPesagem && campoR("PLACA_VEICULO")->AsString().isEmpty())
        DBEdit13Exit(DBEdit13);
    // 8 and 9
    TBS_frete->SetTabVisible(frete);
    // Both are called in either view; frete just decides whether the tab with them is shown.
    ReabreValePedagio();
    ReabrePagamentoFrete();
    if (frete) {
        CheckBox1->setVisible(false);
        b_ImportaPesos->setVisible(false);
        Panel2->setVisible(false);
        GroupBox4->setVisible(false);
        // The parameter picks one of two tabs with the same caption: TabFreteAutomatico when
        // freight is calculated, TabSheet2 when it is not. They are never both shown by this
        // branch.
        const bool automatico = parametro(QStringLiteral("CALCULA_FRETE_AUTOMATICO")) != 0;
        TabFreteAutomatico->SetTabVisible(automatico);
        TabSheet2->SetTabVisible(!automatico);
        b_CalcularFrete->setVisible(automatico);
        b_FecharFrete->setVisible(true);
        PanelSetorEntrega->setVisible(automatico);
        MostraFrete();
    } else {
        // Runs before AbreItens further down, so the items are read after the weights of the
        // orders have been taken over.
        if (parametro(QStringLiteral("IMPORTA_PESOS_PEDIDO")) == 1)
            PreencheItensDosPedidos();
        Panel2->setVisible(true);
        GroupBox4->setVisible(true);
        b_ImportaPesos->setVisible(true);
        TabSheet2->SetTabVisible(false);
        TabFreteAutomatico->SetTabVisible(false);
        b_CalcularFrete->setVisible(false);
        b_FecharFrete->setVisible(false);
        PanelSetorEntrega->setVisible(false);
        // Needed in the load list view alone: step 20 looks at it after checking that frete is
        // false.
        vRamoAtividade = BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("ramo_atividade"), QStringLiteral("codigo_empresa"),
                                    QString(), EmpresaRomaneio())
                             .toString();
    }
    // 10
    try {
        // Null and a failed lookup both end as 0, meaning the feature is off. Catching the
        // exception here keeps a failing lookup of this one setting from stopping the rest of
        // FormShow.
        vUtilizaLimiteCreditoRpl = BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("utiliza_limite_credito_rpl"),
                                              QStringLiteral("codigo_empresa"), QString(), EmpresaAtual());
        if (vUtilizaLimiteCreditoRpl.isNull())
            vUtilizaLimiteCreditoRpl = 0;
    } catch (const std::exception &) {
        vUtilizaLimiteCreditoRpl = 0;
    }
    AbreItens();
    const bool temItens = !Q_Item_Pedido->IsEmpty() || (Q_ItensSemLeitorLodrinha->Active() && !Q_ItensSemLeitorLodrinha->IsEmpty());
    // Replaces what the two branches above set for these controls: from here on it counts whether
    // AbreItens found rows in one of the item lists.
    CheckBox1->setVisible(temItens);
    b_ImportaPesos->setVisible(temItens);
    // The handler is called directly after the box is cleared, so whatever depends on it starts
    // from the unchecked state on every showing.
    CheckBox1->SetChecked(false);
    CheckBox1Click(CheckBox1);
    // 11
    Q_Container->Close();
    Q_Container->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_Container->Open();
    // The container panel appears when an order has a container, or always for companies of
    // country 5860. The load list then takes the number of the first container; in the second
    // case, with no container rows, the column becomes null.
    if (!Q_Container->IsEmpty() || ValorConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toString() == QLatin1String("5860")) {
        Panel5->setVisible(true);
        campoR("NUMERO_CONTAINER")
            ->SetValue(Q_Container->IsEmpty() ? QVariant() : Q_Container->FieldByName(QStringLiteral("NUMERO_CONTAINER"))->Value());
    } else {
        Panel5->setVisible(false);
    }
    // 12
    const bool csn = parametro(QStringLiteral("UTILIZA_CONTROLE_CSN")) == 1 && !frete;
    // csn is false in the freight view, so certificates and the loading number belong to the load
    // list view. The fiscal seal below is decided by its parameter alone, in both views.
    TabSheet3->SetTabVisible(csn);
    lblCarregamento->setVisible(csn);
    DBEditCarregamento->setVisible(csn);
    const bool selo = parametro(QStringLiteral("UTILIZA_SELO_FISCAL")) == 1;
    for (QWidget *w : {static_cast<QWidget *>(lblSeloFiscal), static_cast<QWidget *>(DBEdit16), static_cast<QWidget *>(DBEdit19),
                       static_cast<QWidget *>(DBEdit20), static_cast<QWidget *>(lblSerie)})
        w->setVisible(selo);
    // 13
    AbreCreditoCliente();
    // Fills the carrier's name and decides on the CT-e order fields and the transport tab from the
    // stored carrier. An inactive carrier ends in Abort there, and then the remaining steps of
    // FormShow do not run.
    DBEdit2Exit(DBEdit2);
    // 14: warehouse shipments
    const QString local = campoR("LOCAL_EXPEDICAO")->AsString();
    // The warehouse tab is for load lists whose LOCAL_EXPEDICAO is A or M; the import state is
    // brought up to date just when the tab is there.
    TabExpedicaoArmazem->SetTabVisible(local == QLatin1String("A") || local == QLatin1String("M"));
    if (TabExpedicaoArmazem->TabVisible())
        AplicaEstadoImportacao();
    HabilitaRemessaFormacaoLote();
    // 15
    if (F_Faturamento->Q_Parametros->Active() && !F_Faturamento->Q_Parametros->IsEmpty()
        && F_Faturamento->Q_Parametros->FieldByName(QStringLiteral("SOLICITA_PLACA_EXPEDICAO"))->AsInteger() == 1 && comPesagem)
        for (QWidget *w : {static_cast<QWidget *>(DBEdit13), static_cast<QWidget *>(btn_pesagem), static_cast<QWidget *>(DBEdit1),
                           static_cast<QWidget *>(cmbUF)}) {
            // Reached when the workspace's parameters ask for the plate at shipping and a weighing
            // is already linked. The condition reads the workspace's own Q_Parametros, not the
            // query of this window.
            w->setEnabled(false);
            SetColor(w, kMenu);
        }
    // 16
    usuario = UsuarioBanco();
    Q_PermissaoFuncionario->Close();
    Q_PermissaoFuncionario->ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
    Q_PermissaoFuncionario->Open();
    // A user without an employee row gets neither permission, so both quantities are locked. The
    // numbers follow the column order of the select: 0 for hooks, 1 for pallets.
    const bool ganchos = !Q_PermissaoFuncionario->IsEmpty() && Q_PermissaoFuncionario->Fields(0)->AsInteger() != 0;
    const bool pallets = !Q_PermissaoFuncionario->IsEmpty() && Q_PermissaoFuncionario->Fields(1)->AsInteger() != 0;
    DBEdit4->setEnabled(ganchos);
    SetColor(DBEdit4, ganchos ? kJanela : kFaceBotao);
    DBEdit5->setEnabled(pallets);
    SetColor(DBEdit5, pallets ? kJanela : kFaceBotao);
    // 17
    Q_UF->Close();
    Q_UF->Open();
    // The combo was built while its query was closed, so it has to read the list again now that
    // the rows are there.
    cmbUF->reloadList();
    // Taken from the item row the cursor is on and then applied to the whole column. It therefore
    // has to follow AbreItens, and an empty list leaves the column closed.
    colunaPesoBrutoEditavel =
        !Q_Item_Pedido->IsEmpty() && Q_Item_Pedido->FieldByName(QStringLiteral("INF_PESO_BRUTO_FECHA_ROMANEIO"))->AsInteger() != 0;
    {
        auto &cols = grdFamiliaGrupoDBTableView1->Columns;
        // The column is found by its name, and the result goes straight in as an index, so the
        // name must be the one used in AddColumn.
        cols[size_t(grdFamiliaGrupoDBTableView1->ColumnIndex(QStringLiteral("QUANTIDADE_PESO_BRUTO")))].Editing = colunaPesoBrutoEditavel;
        // 18
        const int lote = grdFamiliaGrupoDBTableView1->ColumnIndex(QStringLiteral("NUMERO_LOTE_PRODUTO"));
        // Two separate rules: the company parameter decides whether the lot column is seen, and
        // colunaLoteEditavel from step 5 whether it can be changed.
        cols[size_t(lote)].Visible = parametro(QStringLiteral("INF_NUMERO_LOTE_PRODUTO")) == 1;
        cols[size_t(lote)].Editing = colunaLoteEditavel;
        grdFamiliaGrupoDBTableView1->ColumnsChanged();
    }
    // 19
    Q_ModalidadePadrao->Close();
    // The version decides which modalities are listed. With no parameter row it falls back to
    // '3.10', the same value the query's NVL uses.
    Q_ModalidadePadrao->ParamByName(QStringLiteral("VERSAO_XML_NFE"))
        ->SetAsString(Q_ParametrosForm->IsEmpty() ? QStringLiteral("3.10")
                                                  : Q_ParametrosForm->FieldByName(QStringLiteral("VERSAO_XML_NFE"))->AsString());
    Q_ModalidadePadrao->Open();
    dblkModalidadeFrete->reloadList();
    // A load list without a modality gets the first entry of the list, which is the lowest code
    // because the query sorts by it. A stored modality is left as it is.
    if (campoR("CODIGO_MODALIDADE_FRETE")->IsNull() && !Q_ModalidadePadrao->IsEmpty())
        campoR("CODIGO_MODALIDADE_FRETE")->SetValue(Q_ModalidadePadrao->Fields(0)->Value());
    // 20
    TabPedidoSemLeitor->SetTabVisible(false);
    TabPedidoSemLeitorLodrinha->SetTabVisible(false);
    // Counts the items with MODO_EMBARQUE 'B', the ones shipped without a reader. Both tabs for
    // them were hidden just before, so at most one comes back.
    auto contaSemLeitor = NovaConsulta(QStringLiteral(
        "SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO = :r AND I.MODO_EMBARQUE = 'B'"));
    contaSemLeitor->ParamByName(QStringLiteral("r"))->SetAsFloat(SequencialRomaneio());
    contaSemLeitor->Open();
    const bool semLeitor = contaSemLeitor->Fields(0)->AsInteger() > 0;
    if (semLeitor) {
        // The second list is for companies of the branch 'OUTR' in the load list view; every other
        // case, the freight view included, uses the first. The customer's situation is then shown
        // as well, even in the freight view, which had hidden it.
        if (!frete && vRamoAtividade == QLatin1String("OUTR"))
            TabPedidoSemLeitorLodrinha->SetTabVisible(true);
        else
            TabPedidoSemLeitor->SetTabVisible(true);
        GroupBox4->setVisible(true);
    }
    // 21
    bool algumaAba = false;
    // Asks each of the eight tabs for its own flag. If none is set, the page control is hidden,
    // and AjustaAlturaFormulario, called next, makes the window lower.
    for (int i = 0; i < 8; ++i)
        algumaAba = algumaAba || PageControl1->Pages(i)->TabVisible();
    PageControl1->setVisible(algumaAba);
    AjustaAlturaFormulario();
    // 22
    if (tbsTransporte->TabVisible()) {
        Q_TipoCarga->Close();
        Q_TipoCarga->Open();
        DBLKTipoCarga->reloadList();
        // The labels are not bound to data, so for a stored product they must be filled by hand;
        // for a newly typed one DBEProdPredominanteExit does it.
        if (!campoR("CODIGO_PRODUTO")->IsNull()) {
            LBL_NCM->SetCaption(RetornaNCMProduto(campoR("CODIGO_PRODUTO")->Value()));
            LBL_GTIN->SetCaption(RetornaGTINProduto(campoR("CODIGO_PRODUTO")->Value(), F_Faturamento->EmpresaSelecionada()));
        }
        PreencheDadosTransportePadrao();
        // Makes transport the active page for the moment. Step 23 follows and moves on to an item
        // list without reader if there is one, so that list wins.
        PageControl1->SetActivePage(tbsTransporte);
    }
    // 23
    if (TabPedidoSemLeitor->TabVisible())
        PageControl1->SetActivePage(TabPedidoSemLeitor);
    else if (TabPedidoSemLeitorLodrinha->TabVisible())
        PageControl1->SetActivePage(TabPedidoSemLeitorLodrinha);
    // 24
    HabilitaCamposPorNotas();
    // A second pass, now that the tabs have been decided: it works out the transport tab, the
    // visibility of the page control and the height again.
    DBEdit2Exit(DBEdit2);
    if (DBEdit2->isEnabled())
        SetActiveControl(DBEdit2);
    // 25
    btnEncerrar->setEnabled(campoR("DATA_FATURAMENTO")->IsNull());
    // The lacre number of the load list is what the closing state is derived from here.
    AtualizaSituacaoFechamento(campoR("NUMERO_LACRE")->AsString());
    // 26
    Q_Item_PedidoAfterScroll(Q_Item_Pedido);
    // Lets waiting events such as repaints be handled before the method returns, so the window
    // appears in its final state.
    QApplication::processEvents();
}

// Uses 770 when the page control is there. Without it the height is 460 plus the panels for hooks
// and pallets and for containers: if they are 60 and 110 high, the result is 630. It asks
// isVisibleTo and not isVisible because a widget in a window that has not appeared yet is never
// visible, which would make every showing start at 460.
void TF_Faturamento_Detalhe_Romaneio::AjustaAlturaFormulario()
{
    int altura = 460;
    if (PageControl1->isVisibleTo(this))
        altura = 770;
    else {
        if (Panel2->isVisibleTo(this))
            altura += Panel2->height();
        if (Panel5->isVisibleTo(this))
            altura += Panel5->height();
    }
    resize(width(), altura);
}

// Gives a Brazilian state the mask with a blank after the letters, anything else, an empty state
// included, the one without. The text is trimmed and put in capitals first, so ' sp ' counts as
// SP. The character a at the fifth place takes a letter or a digit, which lets both ABC 1234 and
// ABC 1D23 through.
QString TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(const QString &uf)
{
    static const QStringList estados = {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
                                        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                                        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
                                        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
                                        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
                                        QStringLiteral("SE"), QStringLiteral("TO")};
    return estados.contains(uf.trimmed().toUpper()) ? QStringLiteral("lll 9a99") : QStringLiteral("lll9a99");
}

// Left without effect once v_pedido_exportacao is set, so a load list with foreign plates does not
// get the mask back.
void TF_Faturamento_Detalhe_Romaneio::cmbUFExit(QObject *)
{
    if (!v_pedido_exportacao)
        mascaraCampo(DBEdit1, MascaraPlaca(Romaneio()->FieldByName(QStringLiteral("UF_PLACA"))->AsString()));
}

// Shows by colour whether the load list is still free of invoices and switches the search buttons
// accordingly. Edits and combos are merely coloured; disabling them is done through their panels
// in FormShow. The search goes one level deep, so a control placed inside a nested widget would be
// missed and needs its own container in this list.
void TF_Faturamento_Detalhe_Romaneio::HabilitaCamposPorNotas()
{
    const bool livre = Romaneio()->FieldByName(QStringLiteral("NOTAS_FISCAIS"))->AsFloat() <= 0;
    for (QWidget *p :
         {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Panel2), static_cast<QWidget *>(Panel5), static_cast<QWidget *>(PanelNumeroRomaneio),
          static_cast<QWidget *>(pnlDadosEsquerda), static_cast<QWidget *>(pnlPlacaVeiculo)})
        for (QWidget *w : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<TDBEdit *>(w) || qobject_cast<TDBLookupComboBox *>(w))
                SetColor(w, livre ? kJanela : kMenu);
            else if (qobject_cast<TSpeedButton *>(w))
                w->setEnabled(livre);
        }
}

void TF_Faturamento_Detalhe_Romaneio::ExibePedidoCTe(bool visivel)
{
    lblPedidoCTe->setVisible(visivel);
    edtPedidoCTe->setVisible(visivel);
    btnPesquisaPedidoCTe->setVisible(visivel);
}

// ---- transport lookups
// -----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit(QObject *)
{
    // Decides everything that hangs on the carrier: its name, the CT-e order fields, the transport
    // tab and with it the height of the window. Besides the user leaving the edit, FormShow calls
    // it twice and pesquisa after a choice, so it must give the same result when run again on
    // unchanged data.
    TQuery *r = Romaneio();
    TField *transp = r->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    // Clears the CT-e order along with the name, as an order is tied to the carrier that issues it
    // and ValidaPedidoCTe would refuse it for another one.
    auto semTransportadora = [&] {
        r->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Clear();
        r->FieldByName(QStringLiteral("ID_CTE_PEDIDO"))->Clear();
        ExibePedidoCTe(false);
    };
    bool temTransportadora = false;
    if (transp->IsNull()) {
        // Fields can be written in edit or insert mode only, so while the row is merely being
        // viewed an empty carrier just hides the order fields.
        if (EmEdicao(r))
            semTransportadora();
        else
            ExibePedidoCTe(false);
    } else {
        auto q = NovaConsulta(QStringLiteral("SELECT razao_social, NVL(gerar_conhecimento_transporte, 0) gerar_conhecimento_transporte, id_entidade\n"
                                             "  FROM NOVRA_VEN.TRANSPORTADORA WHERE sequencial_transportadora = :t"));
        q->ParamByName(QStringLiteral("t"))->SetAsFloat(transp->AsFloat());
        q->Open();
        if (q->IsEmpty()) {
            semTransportadora();
        } else {
            temTransportadora = true;
            // Written when the name differs, so that showing an unchanged load list does not write
            // to the row.
            if (r->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString() != q->Fields(0)->AsString())
                r->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetValue(q->Fields(0)->Value());
            // An inactive carrier is refused: after the message, Abort ends the handler, so the
            // tabs below are not worked out for it.
            if (EntidadeAtiva(q->Fields(2)->AsFloat()) == 0) {
                MessageBox(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
                           Caption(), MB_OK | MB_ICONERROR);
                Abort();
            }
            ExibePedidoCTe(q->Fields(1)->AsInteger() == 1);
        }
    }
    // The first condition guards the second: without a known carrier the database is not asked at
    // all. The company is passed too because it may itself be registered as a carrier.
    tbsTransporte->SetTabVisible(temTransportadora && TransportadoraGeraMDFe(EmpresaRomaneio(), transp->AsFloat()));
    bool algumaAba = false;
    // The same walk over the eight pages as in FormShow; keep the two in step when a page is
    // added.
    for (int i = 0; i < 8; ++i)
        algumaAba = algumaAba || PageControl1->Pages(i)->TabVisible();
    PageControl1->setVisible(algumaAba);
    AjustaAlturaFormulario();
    if (!Q_TipoCarga->Active())
        Q_TipoCarga->Open();
    // Brings in the default cargo data as soon as a carrier makes the tab appear. It fills empty
    // columns and so does not overwrite what the user has entered.
    if (tbsTransporte->TabVisible())
        PreencheDadosTransportePadrao();
}

// The dependent exit handlers are passed as functions, which leaves it to SaidaVeiculo whether and
// when the ones for driver, deliverer and DBEdit101 run. vCodigoVeiculoOld goes along as the
// vehicle the load list had on showing.
void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit(QObject *)
{
    // A new vehicle prices the freight again (its fleet type, its capacity); the freight screen
    // values follow whatever the exit did.
    SaidaVeiculo(this, Romaneio(), DBEdit7->Text(), vCodigoVeiculoOld,
                 {DBEdit8, DBEdit9, [this] { DBEdit8Exit(DBEdit8); }, [this] { DBEdit9Exit(DBEdit9); }, [this] { DBEdit101Exit(DBEdit101); }});
    AtualizaValoresTela();
}

// The edit itself is not used; qual alone tells which employee column is meant, and the work is
// done by SaidaFuncionario.
void TF_Faturamento_Detalhe_Romaneio::exitFuncionario(TDBEdit *, int qual) { SaidaFuncionario(this, Romaneio(), qual); }

void TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit(QObject *)
{
    // Acts in edit mode alone, so leaving the edit while just viewing writes nothing.
    TQuery *r = Romaneio();
    if (r->State() != TDataSetState::dsEdit)
        return;
    const QVariant codigo = r->FieldByName(QStringLiteral("CODIGO_SETOR_ENTREGA"))->Value();
    auto q = NovaConsulta(QStringLiteral("SELECT descricao, id_setor_entrega FROM NOVRA_VEN.SETOR_ENTREGA WHERE codigo_setor_entrega = :c"));
    q->ParamByName(QStringLiteral("c"))->SetValue(codigo);
    q->Open();
    // An unknown code empties both the description and the id without a message, so no description
    // or id of an earlier sector stays behind.
    r->FieldByName(QStringLiteral("DESCRICAO_SETOR_ENTREGA"))->SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    r->FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->SetValue(q->IsEmpty() ? QVariant() : q->Fields(1)->Value());
}

// Shared by both postal codes; campo names the column and edit the control that gets the focus
// back. An empty code is accepted. One that is not in the table is cleared before Abort, so it
// cannot be saved later by another route.
void TF_Faturamento_Detalhe_Romaneio::exitCEP(TDBEdit *edit, const QString &campo)
{
    TField *f = Romaneio()->FieldByName(campo);
    if (f->AsString().trimmed().isEmpty())
        return;
    if (BuscaValor(QStringLiteral("NOVRA_FIN.CEP"), QStringLiteral("CEP"), QStringLiteral("CEP"), QString(), f->AsString()).isNull()) {
        MessageBox(QStringLiteral("CEP Inexistente. Por Favor, verifique!"), Caption(), MB_OK | MB_ICONERROR);
        f->Clear();
        SetActiveControl(edit);
        Abort();
    }
}

// Turns the product code into description, key, NCM and GTIN. It runs when the edit is left, after
// a search, and from PreencheDadosTransportePadrao, so all three ways leave the same data. An
// unknown code is refused: code, description and labels are cleared, the focus goes back, and
// Abort ends the handler.
void TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit(QObject *)
{
    TQuery *r = Romaneio();
    TField *codigo = r->FieldByName(QStringLiteral("CODIGO_PRODUTO"));
    if (codigo->AsString().trimmed().isEmpty())
        return;
    auto q = NovaConsulta(QStringLiteral("SELECT DESCRICAO, SEQUENCIAL_PRODUTO FROM NOVRA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :c"));
    q->ParamByName(QStringLiteral("c"))->SetValue(codigo->Value());
    q->Open();
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("Produto não encontrado. Por favor, verifique!"), Caption(), MB_OK | MB_ICONERROR);
        codigo->Clear();
        r->FieldByName(QStringLiteral("DESC_PRODUTO"))->Clear();
        LBL_NCM->SetCaption(QStringLiteral("-"));
        LBL_GTIN->SetCaption(QString());
        SetActiveControl(DBEProdPredominante);
        Abort();
    }
    r->FieldByName(QStringLiteral("DESC_PRODUTO"))->SetValue(q->Fields(0)->Value());
    r->FieldByName(QStringLiteral("SQ_PRODUTO_PREDOMINANTE"))->SetValue(q->Fields(1)->Value());
    LBL_NCM->SetCaption(RetornaNCMProduto(codigo->Value()));
    LBL_GTIN->SetCaption(RetornaGTINProduto(codigo->Value(), F_Faturamento->EmpresaSelecionada()));
}

QString TF_Faturamento_Detalhe_Romaneio::RetornaNCMProduto(const QVariant &codigoProduto)
{
    const QVariant id = BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("ID_CLASSIFICACAO_FISCAL"), QStringLiteral("CODIGO_PRODUTO"),
                                   QString(), codigoProduto);
    if (id.toDouble() <= 0)
        return QString();
    return BuscaValor(QStringLiteral("NOVRA_FIS.CLASSIFICACAO_FISCAL"), QStringLiteral("CODIGO_NCM"), QStringLiteral("ID_CLASSIFICACAO_FISCAL"),
                      QString(), id)
        .toString();
}

// The second argument, the company, is not used. NVL in the condition is needed because in Oracle
// a null compared with <> is not true, and materials with no standard recorded would be lost. A
// product with no material of type 'M' gives an empty text.
QString TF_Faturamento_Detalhe_Romaneio::RetornaGTINProduto(const QVariant &codigoProduto, double)
{
    // The material's own barcode, when the product has one of a standard other
    // than "UI".
    auto q = NovaConsulta(QStringLiteral("SELECT /*DB# 9944*/ M.CODIGO_BARRA FROM NOVRA_VEN.PRODUTO P\n"
                                         "  JOIN NOVRA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                         " WHERE P.CODIGO_PRODUTO = :c AND M.TIPO_MATERIAL = 'M' AND NVL(M.PADRAO_CODIGO_BARRA, ' ') <> 'UI'"));
    q->ParamByName(QStringLiteral("c"))->SetValue(codigoProduto);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString().trimmed();
}

// Fills in the defaults of the transport tab from the workspace's parameters. Nothing happens
// unless the load list is being edited and a parameter row is there. Each value is written when
// its column is empty, which is what lets FormShow and DBEdit2Exit call this repeatedly.
void TF_Faturamento_Detalhe_Romaneio::PreencheDadosTransportePadrao()
{
    TQuery *r = Romaneio();
    if (!EmEdicao(r))
        return;
    TQuery *par = F_Faturamento->Q_Parametros;
    if (!par->Active() || par->IsEmpty())
        return;
    auto f = [r](const char *n) { return r->FieldByName(QString::fromLatin1(n)); };
    const QString tipo = par->FieldByName(QStringLiteral("TIPO_CARGA"))->AsString().trimmed();
    if (!tipo.isEmpty() && f("TIPO_CARGA")->AsString().isEmpty()) {
        if (!Q_TipoCarga->Active())
            Q_TipoCarga->Open();
        f("TIPO_CARGA")->SetAsString(tipo);
    }
    // The parameter holds the product's key, but the edit shows the code, so the key is translated
    // first. Code and key are both written before the exit handler runs, because that handler
    // starts from the code.
    const QVariant produto = par->FieldByName(QStringLiteral("SEQ_PRODUTO_PREDOMINANTE"))->Value();
    if (!produto.isNull() && f("CODIGO_PRODUTO")->AsString().isEmpty()) {
        f("CODIGO_PRODUTO")
            ->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                  QString(), produto));
        f("SQ_PRODUTO_PREDOMINANTE")->SetValue(produto);
        DBEProdPredominanteExit(DBEProdPredominante);
    }
    if (par->FieldByName(QStringLiteral("PREENCHER_CEP_AUTOMATICAMENTE"))->AsInteger() == 1) {
        // The first postal code comes from the load list's own PRODUTO_PREDOMINANTE_CEP and is
        // skipped when that is empty.
        if (f("CEP_INICIAL")->AsString().isEmpty() && !f("PRODUTO_PREDOMINANTE_CEP")->AsString().isEmpty())
            f("CEP_INICIAL")->SetAsString(f("PRODUTO_PREDOMINANTE_CEP")->AsString());
        // The final postal code is that of the customer whose order has the lowest
        // ORDEM_CARREGAMENTO: with orders numbered 1, 2 and 3, the customer of order 1.
        if (f("CEP_FINAL")->AsString().isEmpty()) {
            auto q =
                NovaConsulta(QStringLiteral("SELECT C.CEP FROM NOVRA_VEN.PEDIDO P JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                            " WHERE P.SEQUENCIAL_ROMANEIO = :r ORDER BY P.ORDEM_CARREGAMENTO"));
            q->ParamByName(QStringLiteral("r"))->SetAsFloat(SequencialRomaneio());
            q->Open();
            if (!q->IsEmpty())
                f("CEP_FINAL")->SetValue(q->Fields(0)->Value());
        }
    }
}

// ---- CT-e order and transport-document switches
// ------------------------------------------------------

QString ValidaPedidoCTe(const QVariant &idPedido, const QVariant &transportadora, int &icone)
{
    // Returns the message to show, or an empty text when the order can be used. One issuer may be
    // registered as several carriers, so the query can give several rows; the sort puts the chosen
    // carrier first, and looking at the first row is then enough. With the carriers 10 and 25 for
    // one issuer and 25 on the load list, the row of 25 comes first and passes.
    auto q = NovaConsulta(QStringLiteral("SELECT CP.SITUACAO, T.SEQUENCIAL_TRANSPORTADORA,\n"
                                         "       NOVRA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) SALDO\n"
                                         "  FROM NOVRA_FIS.CTE_PEDIDO CP\n"
                                         "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = CP.ID_EMITENTE\n"
                                         " WHERE CP.ID_CTE_PEDIDO = :id\n"
                                         " ORDER BY CASE WHEN T.SEQUENCIAL_TRANSPORTADORA = :t THEN 0 ELSE 1 END"));
    q->ParamByName(QStringLiteral("id"))->SetValue(idPedido);
    q->ParamByName(QStringLiteral("t"))->SetValue(transportadora);
    q->Open();
    // icone is set before each return, so the caller has a fitting icon with every message. It
    // carries no meaning when the returned text is empty.
    icone = MB_ICONINFORMATION;
    if (q->IsEmpty())
        return QStringLiteral("Atenção! Pedido CT-e não cadastrado.");
    icone = MB_ICONQUESTION;
    // A load list without a carrier counts as 0 here and so gets this message. The checks stop at
    // the first hit: carrier, closed, cancelled, then balance.
    if (q->Fields(1)->AsFloat() != transportadora.toDouble())
        return QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.");
    if (q->Fields(0)->AsString() == QLatin1String("F"))
        return QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado.");
    if (q->Fields(0)->AsString() == QLatin1String("C"))
        return QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado.");
    icone = MB_ICONINFORMATION;
    if (q->Fields(2)->AsFloat() <= 0)
        return QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.");
    return QString();
}

// Offers the CT-e orders of the load list's company and carrier that are in state P or A and still
// have a balance.
void TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick(QObject *)
{
    TQuery *r = Romaneio();
    if (!EmEdicao(r))
        r->Edit();
    SetActiveControl(edtPedidoCTe);
    F_PesquisaGlobal->Query->Close();
    // The inner select is wrapped so that the computed balance can be filtered by its alias, which
    // Oracle does not allow in the WHERE of the same level. The ids are put into the text with
    // format 'f' and no decimals: the default format would write 1234567 in exponent form with
    // fewer digits. :WordSearch is left for the search window.
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT * FROM (SELECT CP.ID_CTE_PEDIDO \"Pedido\", CP.DATA_EMISSAO \"Data Emissao\", R.NOME \"Emitente\",\n"
                       "       NOVRA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) \"Saldo Pedido\"\n"
                       "  FROM NOVRA_FIS.CTE_PEDIDO CP\n"
                       "  JOIN NOVRA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = CP.ID_EMITENTE\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE R ON R.ID_ENTIDADE = CP.ID_REMETENTE\n"
                       " WHERE CP.CODIGO_EMPRESA = %1 AND T.SEQUENCIAL_TRANSPORTADORA = %2 AND CP.SITUACAO IN ('P', 'A')) X\n"
                       " WHERE X.\"Saldo Pedido\" > 0 AND UPPER(NVL(X.\"Emitente\", ' ')) LIKE :WordSearch ORDER BY X.\"Pedido\"")
            .arg(EmpresaRomaneio(), 0, 'f', 0)
            .arg(r->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsFloat(), 0, 'f', 0));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // Leaving the search without a choice empties the order on the load list, whereas pesquisa
    // would keep the old value.
    r->FieldByName(QStringLiteral("ID_CTE_PEDIDO"))->SetValue(v.isValid() ? v : QVariant());
    if (!v.isNull() && v.isValid())
        edtPedidoCTeExit(edtPedidoCTe);
}

// An empty order is accepted. Otherwise ValidaPedidoCTe decides; a message from it is shown, the
// focus returns to the edit, and Abort stops whatever caused the exit. The refused number stays in
// the field so that the user can correct it.
void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit(QObject *)
{
    TQuery *r = Romaneio();
    const QVariant id = r->FieldByName(QStringLiteral("ID_CTE_PEDIDO"))->Value();
    if (id.isNull())
        return;
    int icone = 0;
    const QString m = ValidaPedidoCTe(id, r->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value(), icone);
    if (m.isEmpty())
        return;
    MessageBox(m, Caption(), MB_OK | icone);
    SetActiveControl(edtPedidoCTe);
    Abort();
}

// True when the carrier itself is set to produce MDF-e automatically or, failing that, when a
// carrier with the same CGC as the company is. The second question is skipped for a company id of
// 0 or below.
bool TF_Faturamento_Detalhe_Romaneio::TransportadoraGeraMDFe(double empresa, double transportadora)
{
    // The condition is put into the text, the value is bound. Each condition must therefore
    // contain the parameter :v. Both MDF-e switches must be 1, and a null in either counts as 0.
    auto gera = [](const QString &condicao, const QVariant &valor) {
        auto q = NovaConsulta(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.TRANSPORTADORA T WHERE %1\n"
                                             "   AND NVL(T.MDFE_GERAR, 0) = 1 AND NVL(T.GERA_MDFE_AUTOMATICO, 0) = 1")
                                  .arg(condicao));
        q->ParamByName(QStringLiteral("v"))->SetValue(valor);
        q->Open();
        return q->Fields(0)->AsInteger() > 0;
    };
    if (gera(QStringLiteral("T.SEQUENCIAL_TRANSPORTADORA = :v"), transportadora))
        return true;
    if (empresa <= 0)
        return false;
    return gera(QStringLiteral("T.CGC = (SELECT E.CGC FROM NOVRA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :v)"), empresa);
}

// The list is read when the integration is switched on, and otherwise the query stays closed and
// the fields hidden. It relies on parametro(), so Q_ParametrosForm has to be opened again for the
// company first.
void TF_Faturamento_Detalhe_Romaneio::HabilitaTipoOperacaoMultiCTe()
{
    const bool ativa = parametro(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE")) == 1;
    Q_TIpoOperacaoTransportadora->Close();
    if (ativa) {
        Q_TIpoOperacaoTransportadora->Open();
        cmbTipoOperacaoTransportadora->reloadList();
    }
    lblTipoOperacao->setVisible(ativa);
    cmbTipoOperacaoTransportadora->setVisible(ativa);
}

// ---- saving and closing
// -----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::B_GravaClick(QObject *sender)
{
    // All checks stand before the first change: each ends in Abort, and a refused save then leaves
    // certificates, items and the save flag as they were. The base class comes last, when the rows
    // that belong to the load list have been posted.
    TQuery *r = Romaneio();
    // Layout 'T' of the integration needs a carrier. The test looks at the text of the edit, so it
    // sees what is on the screen.
    if (!Q_ParametrosForm->IsEmpty() && Q_ParametrosForm->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString() == QLatin1String("T")
        && DBEdit2->Text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Atenção! É Necessário selecionar a transportadora para a utilização do Trafegus!"), Caption(),
                   MB_OK | MB_ICONWARNING);
        Abort();
    }
    // Takes the first digit of the modality, so 0 gives 0, 3 gives 3, and a two-digit code such as
    // 31 gives 3 as well.
    const int primeiro = QString::number(vCodigoModalidadeFrete).left(1).toInt();
    if (parametro(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO")) == 1 && (primeiro == 0 || primeiro == 3)) {
        // Checks driver, vehicle and carrier in this order and stops at the first that is 0; the
        // message names all three.
        for (const char *c : {"CODIGO_MOTORISTA", "CODIGO_VEICULO", "SEQUENCIAL_TRANSPORTADORA"})
            if (r->FieldByName(QString::fromLatin1(c))->AsFloat() == 0) {
                MessageBox(
                    QStringLiteral(
                        "Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\rNeste caso, os campos, Motorista, Veículo e Transportadora são Obrigatórios. Verifique!"),
                    QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
                Abort();
            }
    }
    // Tells the workspace that a save is under way. It is set after the checks, so a refused save
    // does not raise it.
    F_Faturamento->grava_romaneio = true;
    GravaCertificados();
    // Post is called for a row that is really being edited, since posting in browse mode is an
    // error. The item list concerned is the one on the active page.
    if (PageControl1->ActivePage() == TabPedidoSemLeitor && EmEdicao(Q_Item_Pedido))
        Q_Item_Pedido->Post();
    if (PageControl1->ActivePage() == TabPedidoSemLeitorLodrinha) {
        if (EmEdicao(Q_ItensSemLeitorLodrinha))
            Q_ItensSemLeitorLodrinha->Post();
        // Called even when no row is under edit, because rows posted earlier in the same session
        // may still be waiting.
        AtualizaItensSemLeitor();
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Faturamento_Detalhe_Romaneio::FormClose(TCloseAction &action)
{
    TF_DetailGrid2::FormClose(action);
    // A row still being edited is posted and not dropped, so closing the window keeps the last
    // entry, and the handlers around Post run for it.
    if (EmEdicao(Q_Item_Pedido))
        DispatchEvent([this] { Q_Item_Pedido->Post(); });
    // The fields belong to the workspace's query, which outlives the form.
    mascaraCampo(DBEdit1, QString());
}

// Sees the key before the base class does, which handles every case but Enter in the certificate
// grid.
void TF_Faturamento_Detalhe_Romaneio::FormKeyPress(QChar &key)
{
    if (key == QLatin1Char('\r') && ActiveControl() == DBGrid2) {
        // Emptying the key marks it as used, so Enter does not act a second time after
        // DBGrid2ColExit has dealt with it.
        key = QChar();
        DBGrid2ColExit();
        return;
    }
    TF_DetailGrid2::FormKeyPress(key);
}
