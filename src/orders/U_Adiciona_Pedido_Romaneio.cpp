// The assembly screens: layout, the candidate and load-list queries, filters, sorting, the
// counter and weight, and the control states. Adding, removing, the loading order and the release
// are in U_Adiciona_Pedido_Romaneio_Operacoes.cpp.
#include "orders/U_Adiciona_Pedido_Romaneio.h"

#include "db/DatabaseError.h"
#include "db/Field.h"
#include "framework/C_EntryGrid.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedido.h"
#include "vcl/Dialogs.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_AdicionaPedidoRomaneio *F_AdicionaPedidoRomaneio = nullptr;
TF_AdicionaPedidoRomaneioCarregamento *F_AdicionaPedidoRomaneioCarregamento = nullptr;

namespace {

// Both SQL builders put this marker directly before the final ORDER BY, so it shows where the sort
// clause begins. Keep it in front of that clause when either text is changed.
const QString kMarcadorOrdem = QStringLiteral("/* Clausula ORDER BY */");

// Makes one of the narrow buttons between and beside the grids, owned by pai. The caption is read
// as UTF-8 because the arrows ▲ and ▼ are not Latin-1 characters.
TButton *botaoMeio(QWidget *pai, const char *nome, const char *texto)
{
    auto *b = new TButton(pai, QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    b->setFixedWidth(40);
    return b;
}

}  // namespace

// Builds both screens from one layout; carregamento chooses the columns, the SQL and the extra
// controls. m_carregamento is set in the initialiser list because SqlCandidatos and
// SqlPedidoRomaneio, called further down, read it. The handlers are attached near the end, once
// the widgets and queries they use exist, so choosing the first radio item earlier cannot reach a
// grid that is not there yet.
TMontagemRomaneio::TMontagemRomaneio(QWidget *owner, bool carregamento) : TF_Single_Form5(owner), m_carregamento(carregamento)
{
    b_Enviar = ToolBar1->AddButton(carregamento ? QStringLiteral("b_Enviar") : QStringLiteral("b_enviar"), QStringLiteral("&Enviar Expedição"));
    b_Romaneio = ToolBar1->AddButton(QStringLiteral("b_Romaneio"), QStringLiteral("Romaneio"));
    b_Enviar->setEnabled(false);
    b_Romaneio->setEnabled(false);
    ToolBar1->Reorder({B_Sair, b_Enviar, b_Romaneio});

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *topo = new QHBoxLayout;
    CHK_FiltroData = new TCheckBox(Panel_Client, QStringLiteral("Data Entrega"));
    CHK_FiltroData->setObjectName(QStringLiteral("CHK_FiltroData"));
    EDT_DataInicial = new TDateTimePicker(Panel_Client);
    EDT_DataInicial->setObjectName(QStringLiteral("EDT_DataInicial"));
    EDT_DataFinal = new TDateTimePicker(Panel_Client);
    EDT_DataFinal->setObjectName(QStringLiteral("EDT_DataFinal"));
    for (TDateTimePicker *d : {EDT_DataInicial, EDT_DataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // A date edit shows its special text while it stands at its minimum date. Together with
        // the next line this makes the picker look empty until a filter date is chosen.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDate(d->minimumDate());
    }
    B_Filtrar = new TButton(Panel_Client, QStringLiteral("Filtrar"));
    B_Filtrar->setObjectName(QStringLiteral("B_Filtrar"));
    rdgNomeSocialRazaoSocial = new TRadioGroup(Panel_Client, QStringLiteral("Identificar clientes por"));
    rdgNomeSocialRazaoSocial->setObjectName(QStringLiteral("rdgNomeSocialRazaoSocial"));
    rdgNomeSocialRazaoSocial->SetItems({QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social")});
    rdgNomeSocialRazaoSocial->SetItemIndex(0);
    topo->addWidget(CHK_FiltroData);
    topo->addWidget(EDT_DataInicial);
    topo->addWidget(new TLabel(Panel_Client, QStringLiteral("a")));
    topo->addWidget(EDT_DataFinal);
    topo->addWidget(B_Filtrar);
    topo->addWidget(rdgNomeSocialRazaoSocial);
    // This box is made for the assignment form alone. The handler setup below and FormShow test
    // the pointer before using it, so it has to stay null in the load form.
    if (!carregamento) {
        chkMeusPedidos = new TCheckBox(Panel_Client, QStringLiteral("Visualizar Somente  meus Pedidos"));
        chkMeusPedidos->setObjectName(QStringLiteral("chkMeusPedidos"));
        topo->addWidget(chkMeusPedidos);
    }
    lblObservacoes = new TLabel(Panel_Client, QStringLiteral("Observações"));
    Edit1 = new TEdit(Panel_Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    topo->addWidget(lblObservacoes);
    topo->addWidget(Edit1, 1);
    corpo->addLayout(topo);

    auto *meio = new QHBoxLayout;
    grpPedidos = new TGroupBox(Panel_Client, QStringLiteral("Pedidos"));
    grpPedidos->setObjectName(QStringLiteral("grpPedidos"));
    DBGrid1 = new TDBGrid(grpPedidos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetMultiSelect(true);
    DBGrid1->setToolTip(QStringLiteral("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    (new QVBoxLayout(grpPedidos))->addWidget(DBGrid1);
    auto *botoes = new QVBoxLayout;
    b_Adiciona_Todos = botaoMeio(Panel_Client, "b_Adiciona_Todos", ">>");
    b_Adiciona = botaoMeio(Panel_Client, "b_Adiciona", ">");
    b_Remove_Todos = botaoMeio(Panel_Client, "b_Remove_Todos", "<<");
    b_Remove = botaoMeio(Panel_Client, "b_Remove", "<");
    botoes->addStretch(1);
    for (TButton *b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove})
        botoes->addWidget(b);
    botoes->addStretch(1);
    // In the assignment form nothing can be removed until a load list with rows is open;
    // Q_Pedido_RomaneioAfterOpen then enables these buttons.
    if (!carregamento) {
        b_Remove_Todos->setEnabled(false);
        b_Remove->setEnabled(false);
    }
    grpRomaneio = new TGroupBox(Panel_Client, QStringLiteral("Romaneio"));
    grpRomaneio->setObjectName(QStringLiteral("grpRomaneio"));
    DBGrid2 = new TDBGrid(grpRomaneio);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetMultiSelect(true);
    auto *romaneio = new QVBoxLayout(grpRomaneio);
    romaneio->addWidget(DBGrid2, 1);
    auto *rodape = new QHBoxLayout;
    Label4 = new TLabel(grpRomaneio, QStringLiteral("0"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new TLabel(grpRomaneio, QStringLiteral("0.000"));
    Label5->setObjectName(QStringLiteral("Label5"));
    rodape->addWidget(new TLabel(grpRomaneio, QStringLiteral("Quantidade Pedidos")));
    rodape->addWidget(Label4);
    rodape->addSpacing(20);
    rodape->addWidget(new TLabel(grpRomaneio, QStringLiteral("Peso")));
    rodape->addWidget(Label5);
    rodape->addStretch(1);
    romaneio->addLayout(rodape);
    auto *sobeDesce = new QVBoxLayout;
    b_Sobe = botaoMeio(Panel_Client, "b_Sobe", "▲");
    b_Desce = botaoMeio(Panel_Client, "b_Desce", "▼");
    sobeDesce->addStretch(1);
    sobeDesce->addWidget(b_Sobe);
    sobeDesce->addWidget(b_Desce);
    sobeDesce->addStretch(1);
    meio->addWidget(grpPedidos, 1);
    meio->addLayout(botoes);
    meio->addWidget(grpRomaneio, 1);
    meio->addLayout(sobeDesce);
    corpo->addLayout(meio, 1);

    // The four candidate texts; the order list narrows the two base ones to the orders it hands over.
    Q_PedidosRegiao = NovaQuery(this, QStringLiteral("Q_PedidosRegiao"), SqlCandidatos(false, false));
    Q_PedidosEquipe = NovaQuery(this, QStringLiteral("Q_PedidosEquipe"), SqlCandidatos(true, false));
    Q_PedidoRegiaoFiltroData = NovaQuery(this, QStringLiteral("Q_PedidoRegiaoFiltroData"), SqlCandidatos(false, true));
    Q_PedidoEquipeFiltroData = NovaQuery(this, QStringLiteral("Q_PedidoEquipeFiltroData"), SqlCandidatos(true, true));
    // The grid on the left shows this query. The four above act as stores of SQL text:
    // aplicaCandidatos copies one of them in here, and FormShow replaces the text given at
    // creation before the first opening.
    Q_Pedidos = NovaQuery(this, QStringLiteral("Q_Pedidos"), SqlCandidatos(false, false));
    Q_Pedido_Romaneio = NovaQuery(this, QStringLiteral("Q_Pedido_Romaneio"), SqlPedidoRomaneio());
    DS_Pedidos = new TDataSource(this);
    DS_Pedidos->SetDataSet(Q_Pedidos);
    DS_Pedido_Romaneio = new TDataSource(this);
    DS_Pedido_Romaneio->SetDataSet(Q_Pedido_Romaneio);

    auto col = [](TDBGrid *g, const char *campo, const char *titulo, int largura = 80) { g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura); };
    col(DBGrid1, "NUMERO_PEDIDO", "Pedido", 60);
    if (carregamento) {
        col(DBGrid1, "DATA_ENTREGA", "Entrega");
        col(DBGrid1, "DATA_EMISSAO", "Emissão");
    } else {
        col(DBGrid1, "DATA_EMISSAO", "Emissão");
        col(DBGrid1, "DATA_ENTREGA", "Entrega");
    }
    col(DBGrid1, "VALOR_TOTAL", "Valor");
    col(DBGrid1, "CODIGO_CLIENTE", "Código", 60);
    // This has to stay the sixth column in both grids, index 5, because
    // rdgNomeSocialRazaoSocialPropertiesChange switches the client name through Columns[5]. A
    // column inserted before it would be overwritten instead.
    col(DBGrid1, "FANTASIA", "Nome Fantasia Cliente", 160);
    col(DBGrid1, "LOCAL_ENTREGA", "Local de Entrega", 160);
    // The load form shows the text the query derives from TIPO_FRETE, 'C' giving CIF and 'F'
    // giving FOB. The assignment form shows the order's own CODIGO_MODALIDADE_FRETE.
    col(DBGrid1, carregamento ? "FRETE" : "CODIGO_MODALIDADE_FRETE", "Frete", 50);
    col(DBGrid1, "CEP", "CEP");
    col(DBGrid1, "CIDADE", "Cidade", 120);
    col(DBGrid1, "UF", "UF", 30);
    col(DBGrid1, "BAIRRO", "Bairro", 100);
    if (!carregamento)
        col(DBGrid1, "DESCRICAO_COMPOSICAO", "Tipo Comissão");
    col(DBGrid1, "DATA_ENTREGA", "Previsão Embarque");
    col(DBGrid1, "PESO_TOTAL_PEDIDO", "Peso Pedido");
    // The loading position comes first here and is missing from the candidate grid, yet the client
    // name still lands at index 5, since this grid has one date column before it instead of two.
    col(DBGrid2, "ORDEM_CARREGAMENTO", "Ord.", 40);
    col(DBGrid2, "NUMERO_PEDIDO", "Pedido", 60);
    col(DBGrid2, "DATA_EMISSAO", "Emissão");
    col(DBGrid2, "VALOR_TOTAL", "Valor");
    col(DBGrid2, "CODIGO_CLIENTE", "Código", 60);
    col(DBGrid2, "FANTASIA", "Nome Fantasia Cliente", 160);
    col(DBGrid2, "LOCAL_ENTREGA", "Local de Entrega", 160);
    col(DBGrid2, carregamento ? "FRETE" : "CODIGO_MODALIDADE_FRETE", "Frete", 50);
    if (!carregamento)
        col(DBGrid2, "DATA_ENTREGA", "Previsão Embarque");
    col(DBGrid2, "CIDADE", "Cidade", 120);
    col(DBGrid2, "UF", "UF", 30);
    col(DBGrid2, "BAIRRO", "Bairro", 100);
    if (carregamento)
        col(DBGrid2, "DATA_ENTREGA", "Previsão Embarque");
    col(DBGrid2, "PESO_TOTAL_PEDIDO", "Peso Pedido");
    DBGrid1->SetDataSource(DS_Pedidos);
    DBGrid2->SetDataSource(DS_Pedido_Romaneio);

    Q_Pedidos->AfterOpen = [this](TDataSet *) { Q_PedidosAfterOpen(); };
    // Runs at each opening of the candidates, whichever method asked for it. The load form leaves
    // at once, because it has neither the parameter nor the check box read at the end. For the
    // assignment form the permission query is opened first, once, with the database user as its
    // parameter; FormShow relies on it being open afterwards.
    Q_Pedidos->BeforeOpen = [this](TDataSet *q) {
        if (Carregamento())
            return;
        TF_DigitacaoPedido *l = lista();
        if (l && !l->Q_VerificaPermissao->Active()) {
            if (TParam *p = l->Q_VerificaPermissao->Params.FindParam(QStringLiteral("USUARIO")))
                p->SetAsString(UsuarioBanco());
            l->Q_VerificaPermissao->Open();
        }
        // Binding the check box here, not in defineParametros, means that a plain close and open
        // is enough to apply a changed box, as FormShow does.
        if (TParam *p = static_cast<TQuery *>(q)->Params.FindParam(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO")))
            p->SetAsFloat(chkMeusPedidos->isChecked() ? 1 : 0);
    };
    Q_Pedido_Romaneio->AfterOpen = [this](TDataSet *) { Q_Pedido_RomaneioAfterOpen(); };
    Q_Pedido_Romaneio->AfterScroll = [this](TDataSet *) { Q_Pedido_RomaneioAfterScroll(); };
    DBGrid1->OnTitleClick = [this](QObject *, int c) { CliqueTitulo(DBGrid1, c); };
    // Sorting by title is offered for the load list in the load form; in the assignment form a
    // click on a title of DBGrid2 has no handler.
    if (carregamento)
        DBGrid2->OnTitleClick = [this](QObject *, int c) { CliqueTitulo(DBGrid2, c); };
    DBGrid1->OnDblClick = [this](QObject *) { b_AdicionaClick(); };
    rdgNomeSocialRazaoSocial->OnClick = [this](QObject *) { rdgNomeSocialRazaoSocialPropertiesChange(); };
    CHK_FiltroData->OnClick = [this](QObject *) { CHK_FiltroDataClick(); };
    B_Filtrar->OnClick = [this](QObject *) { B_FiltrarClick(); };
    if (chkMeusPedidos)
        chkMeusPedidos->OnClick = [this](QObject *) { chkMeusPedidosClick(); };
    b_Adiciona->OnClick = [this](QObject *) { b_AdicionaClick(); };
    b_Adiciona_Todos->OnClick = [this](QObject *) { b_Adiciona_TodosClick(); };
    b_Remove->OnClick = [this](QObject *) { b_RemoveClick(); };
    b_Remove_Todos->OnClick = [this](QObject *) { b_Remove_TodosClick(); };
    b_Romaneio->OnClick = [this](QObject *) { b_RomaneioClick(); };
    b_Sobe->OnClick = [this](QObject *) { b_SobeClick(); };
    b_Desce->OnClick = [this](QObject *) { b_DesceClick(); };
    b_Enviar->OnClick = [this](QObject *) { b_EnviarClick(); };
    resize(1200, 700);
}

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(QWidget *owner) : TMontagemRomaneio(owner, false)
{
    setObjectName(QStringLiteral("F_AdicionaPedidoRomaneio"));
    SetCaption(QStringLiteral("Adiciona Pedido ao Romaneio"));
}

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(QWidget *owner) : TMontagemRomaneio(owner, true)
{
    setObjectName(QStringLiteral("F_AdicionaPedidoRomaneioCarregamento"));
    SetCaption(QStringLiteral("-"));
}

// Finds the order list that supplies company, period, team and region. The parent widget is
// preferred, and the global form is the fallback when the parent is of another type or absent. The
// result can be null, so callers test it before use.
TF_DigitacaoPedido *TMontagemRomaneio::lista() const
{
    if (auto *l = qobject_cast<TF_DigitacaoPedido *>(parentWidget()))
        return l;
    return F_DigitacaoPedido;
}

// ---------------------------------------------------------------------------------------------
// SQL

QString TMontagemRomaneio::SqlCandidatos(bool equipe, bool filtroData) const
{
    const bool ca = m_carregamento;
    const QString tag = ca ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/");
    // The assignment form takes the product's weight unit and falls back to its measure unit when
    // that is null; the load form uses the measure unit directly. The result decides whether the
    // KG branch of the value applies.
    const QString unidade = ca ? QStringLiteral("PR.CODIGO_UNIDADE_MEDIDA") : QStringLiteral("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)");
    const QString expedido = ca ? QStringLiteral("I.QUANTIDADE_EXPEDIDO") : QStringLiteral("NVL(I.QUANTIDADE_EXPEDIDO, 0)");
    // The client situation is optional only in the assignment form's region lists.
    const QString situacao = (!ca && !equipe) ? QStringLiteral("  LEFT JOIN") : QStringLiteral("  JOIN");
    // The Marchant orders counted once per company, group (team or region), day of issue and, where
    // the list asks it, day of delivery, from the few Marchant representatives to their orders, and
    // joined to each candidate by those keys: a count per candidate read every order of its day
    // again on PostgreSQL.
    const QString grupoMarchant = equipe ? QStringLiteral("PM.ID_EQUIPE_VENDA GRUPO") : QStringLiteral("NVL(PM.SEQUENCIAL_REGIAO_VENDA, 0) GRUPO");
    // For regions both sides turn null into 0, so orders without a region are counted together and
    // match each other. A null team matches no group, and the count for such an order becomes 0
    // through the outer NVL.
    const QString grupoCandidato = equipe ? QStringLiteral("PEDIDO.ID_EQUIPE_VENDA") : QStringLiteral("NVL(PEDIDO.SEQUENCIAL_REGIAO_VENDA, 0)");
    // The delivery day is part of the key in the assignment form, for both region lists and for
    // the team list with a delivery filter. The load form does not use it. This flag steers the
    // selected column, the grouping and the join condition, and the three must agree: without the
    // grouping the statement fails, and without the join condition one candidate could match
    // several groups and appear more than once.
    const bool mesmaEntrega = !ca && (!equipe || filtroData);
    // The group expression is reused in GROUP BY without its alias: section drops the last word,
    // so "NVL(PM.SEQUENCIAL_REGIAO_VENDA, 0) GRUPO" becomes "NVL(PM.SEQUENCIAL_REGIAO_VENDA, 0)".
    // The alias must therefore stay a single word after the last space. Orders already on a load
    // list are left out of the count, as they are from the candidates.
    QString marchant = QStringLiteral(
                           "  LEFT JOIN (SELECT PM.CODIGO_EMPRESA, %1, TRUNC(PM.DATA_EMISSAO) EMISSAO, %2 COUNT(*) QUANTIDADE\n"
                           "               FROM NOVRA_FIN.TIPO_COMISSAO TM\n"
                           "               JOIN NOVRA_FIN.REPRESENTANTE RM ON RM.ID_TIPO_COMISSAO = TM.ID_TIPO_COMISSAO\n"
                           "               JOIN NOVRA_VEN.PEDIDO PM ON PM.CODIGO_REPRESENTANTE = RM.CODIGO_REPRESENTANTE\n"
                           "               JOIN NOVRA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE AND CM.ID_ENTIDADE = RM.ID_ENTIDADE\n"
                           "              WHERE TM.COMPOSICAO = 'R' AND NVL(PM.SITUACAO, ' ') <> 'C' AND PM.SEQUENCIAL_ROMANEIO IS NULL\n"
                           "              GROUP BY PM.CODIGO_EMPRESA, %3, TRUNC(PM.DATA_EMISSAO)%4) MQ\n"
                           "         ON MQ.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA AND MQ.GRUPO = %5 AND MQ.EMISSAO = TRUNC(PEDIDO.DATA_EMISSAO)")
                           .arg(grupoMarchant, mesmaEntrega ? QStringLiteral("TRUNC(PM.DATA_ENTREGA) ENTREGA,") : QString(),
                                grupoMarchant.section(QLatin1Char(' '), 0, -2), mesmaEntrega ? QStringLiteral(", TRUNC(PM.DATA_ENTREGA)") : QString(),
                                grupoCandidato);
    if (mesmaEntrega)
        marchant += QStringLiteral(" AND MQ.ENTREGA = TRUNC(PEDIDO.DATA_ENTREGA)");
    marchant += QLatin1Char('\n');
    // The value is summed per item and each line is rounded to two decimals before the sum. An
    // item of type 'U' whose unit is KG costs quantity times gross weight times price: 10 pieces
    // of 2.5 at 4.00 give 100.00. Other 'U' items use the shipped quantity, or the ordered one
    // while the shipped is 0; in the assignment form a null shipped quantity counts as 0 too. The
    // remaining types multiply the ordered quantity by the price.
    QString s = QStringLiteral(
                    "SELECT X.* FROM (\n"
                    "SELECT %1 PEDIDO.*,\n"
                    "       EC.CNPJ_CPF CGC_CLIENTE, EC.NOME RAZAO_SOCIAL_CLIENTE, EC.FANTASIA, EC.BAIRRO,\n"
                    "       C.CODIGO_SITUACAO SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
                    "       TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
                    "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
                    "       ER.NOME RAZAO_SOCIAL_REPRESENTANTE, ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, CAT.DESCRICAO DESCRICAO_CATEGORIA,\n"
                    "       EC.CEP, CID.DESCRICAO CIDADE, CID.UF,\n"
                    "       (SELECT SUM(ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN\n"
                    "                 CASE WHEN %2 = 'KG' THEN I.QUANTIDADE * PR.PESO_BRUTO * I.VALOR_UNITARIO\n"
                    "                      ELSE DECODE(%3, 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO) * I.VALOR_UNITARIO END\n"
                    "               ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2))\n"
                    "          FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                    "         WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) VALOR_TOTAL,\n"
                    "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM NOVRA_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
                    "             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
                    "       TC.COMPOSICAO,\n"
                    "       NVL(MQ.QUANTIDADE, 0) QTDE_MARCHANT,\n"
                    "       DECODE(PEDIDO.TIPO_FRETE, 'C', 'CIF', 'F', 'FOB', '') FRETE,\n"
                    "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN NVL(LE.ENDERECO, '') || ' - ' || NVL(LE.NUMERO, '') || ' ,' || NVL(LE.CIDADE, '')\n"
                    "            ELSE NVL(C.ENDERECO, '') || ' - ' || NVL(C.NUMERO, '') || ' ,' || NVL(C.CIDADE, '') END LOCAL_ENTREGA,\n")
                    .arg(tag, unidade, expedido);
    if (!ca)
        s += QStringLiteral("       DECODE(TC.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'M', 'Margem') DESCRICAO_COMPOSICAO,\n");
    s += QStringLiteral(
        "       NOVRA_VEN.CALCULA_PESO_ITENS_PEDIDO(PEDIDO.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO\n"
        "  FROM NOVRA_VEN.PEDIDO PEDIDO\n"
        "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
        "  JOIN NOVRA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  JOIN NOVRA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
        "  JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  JOIN NOVRA_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n");
    s += situacao + QStringLiteral(" NOVRA_FIN.SITUACAO_CLIENTE SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n");
    // This is an inner join, so the team lists drop orders that have no team even when no team
    // code is given.
    if (equipe)
        s += QStringLiteral("  JOIN NOVRA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA\n");
    s += QStringLiteral(
        "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = EC.CEP\n"
        "  LEFT JOIN NOVRA_FIN.CIDADE CID ON CID.ID_CIDADE = CE.CODIGO_CIDADE\n"
        "  LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA\n"
        "  LEFT JOIN NOVRA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n");
    s += marchant;
    // An order qualifies while it has no load list. Adding it to one makes it leave this list at
    // the next opening and appear in the text of SqlPedidoRomaneio.
    s += QStringLiteral(
        " WHERE PEDIDO.NUMERO_PEDIDO > 0\n"
        "   AND PEDIDO.SEQUENCIAL_ROMANEIO IS NULL\n"
        "   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n");
    // NVL keeps orders whose situation is null, because comparing null with 'C' would be neither
    // true nor false and would drop the row. The assignment form is stricter: it refuses 'R' and
    // 'E' as well and wants the order closed.
    s += ca ? QStringLiteral("   AND NVL(PEDIDO.SITUACAO, ' ') <> 'C'\n")
            : QStringLiteral("   AND NVL(PEDIDO.SITUACAO, ' ') NOT IN ('C', 'R', 'E') AND PEDIDO.FECHADO = 1\n");
    // A null or zero code switches the restriction off and lists every team or region;
    // defineParametros passes 0 when there is no order list to ask.
    s += equipe ? QStringLiteral("   AND (NVL(:CODIGO_EQUIPE_VENDA, 0) = 0 OR EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)\n")
                : QStringLiteral("   AND (NVL(:SEQUENCIAL_REGIAO_VENDA, 0) = 0 OR PEDIDO.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA)\n");
    const QString periodo = QStringLiteral("TRUNC(PEDIDO.DATA_EMISSAO) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)");
    // FILTRAR_DATA exists in the assignment form's two base texts. There any value but 1 makes the
    // issue period irrelevant, so handed-over orders appear whatever their date. In the other
    // variants the period applies unconditionally. TRUNC on both sides makes the last day count in
    // full, whatever the time of day.
    if (!ca && !filtroData)
        s += QStringLiteral("   AND (NVL(:FILTRAR_DATA, 0) <> 1 OR ") + periodo + QStringLiteral(")\n");
    else
        s += QStringLiteral("   AND ") + periodo + QLatin1Char('\n');
    // A parameter of 0 lists the orders of all users; otherwise those typed in by the connected
    // database user remain.
    if (!ca)
        s += QStringLiteral("   AND (NVL(:VISUALIZA_PEDIDOS_USUARIO, 0) = 0 OR PEDIDO.USUARIO_DIGITACAO = USER)\n");
    // Orders without any item are left out. A null SITUACAO_SINTEGRA is read as 'X' and so passes
    // the test.
    s += QStringLiteral(
        "   AND NVL(PEDIDO.SITUACAO_SINTEGRA, 'X') NOT IN ('N', 'B')\n"
        "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)\n");
    // Texts without the delivery filter carry a marker comment at this place instead. It has no
    // effect on the database until something is put in its place, so it must keep standing where
    // another AND condition is valid.
    if (filtroData)
        s += QStringLiteral("   AND TRUNC(PEDIDO.DATA_ENTREGA) BETWEEN TRUNC(:DATA_INICIAL_FILTRO) AND TRUNC(:DATA_FINAL_FILTRO)\n");
    else
        s += QStringLiteral("/*FILTRO_PEDIDOS*/\n");
    // The minimum is tested outside the inner select because VALOR_TOTAL and PEDIDO_MINIMO are
    // computed columns, whose aliases a WHERE on the same level cannot use. With a minimum of 100,
    // an order of 80 is dropped and one of 100 stays; a null total passes. An order below the
    // minimum also stays when its client has exactly one collection kind registered.
    s += QStringLiteral(
        ") X\n"
        " WHERE NVL(X.VALOR_TOTAL, X.PEDIDO_MINIMO) >= X.PEDIDO_MINIMO\n"
        "    OR (SELECT COUNT(*) FROM NOVRA_FIN.ESPECIE_COBRANCA_CLIENTE ECC WHERE ECC.CODIGO_CLIENTE = X.CODIGO_CLIENTE) = 1\n");
    s += kMarcadorOrdem + QStringLiteral("\nORDER BY X.SEQUENCIAL_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.FANTASIA, X.LOCAL_ENTREGA");
    return s;
}

// Builds the text of the orders already on one load list. It applies no date, situation or minimum
// value test, so an order once added stays visible whatever those say.
QString TMontagemRomaneio::SqlPedidoRomaneio() const
{
    const bool ca = m_carregamento;
    const QString tag = ca ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/");
    const QString unidade = ca ? QStringLiteral("PR.CODIGO_UNIDADE_MEDIDA") : QStringLiteral("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)");
    // A template with its own placeholder for the order condition. It is filled before it is
    // passed on, because the outer text numbers its placeholders separately.
    const QString lotes = QStringLiteral("(SELECT COUNT(*) FROM NOVRA_VEN.ITEM_PEDIDO_LOTE L JOIN NOVRA_VEN.ITEM_PEDIDO IL ON IL.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                         "         WHERE IL.SEQUENCIAL_PEDIDO %1)");
    // The assignment form sends orders without a loading position to the end by reading null or 0
    // as 9999: positions 2, null and 1 come out as 1, 2, null. The load form sorts by the stored
    // value. The same list numbers POSICAO and closes the statement, so the row numbers follow the
    // initial display order.
    const QString ordem = ca ? QStringLiteral("Y.ORDEM_CARREGAMENTO, Y.NUMERO_PEDIDO, Y.DATA_EMISSAO, Y.VALOR_TOTAL, Y.CODIGO_CLIENTE, Y.FANTASIA, Y.LOCAL_ENTREGA")
                             : QStringLiteral("DECODE(NVL(Y.ORDEM_CARREGAMENTO, 0), 0, 9999, Y.ORDEM_CARREGAMENTO), Y.NUMERO_PEDIDO, Y.DATA_EMISSAO, "
                                              "Y.VALOR_TOTAL, Y.CODIGO_CLIENTE, Y.LOCAL_ENTREGA");
    QString s = QStringLiteral(
                    "SELECT Y.*, ROW_NUMBER() OVER (ORDER BY %4) POSICAO FROM (\n"
                    "SELECT %1 PEDIDO.*,\n"
                    "       EC.CNPJ_CPF CGC_CLIENTE, EC.NOME RAZAO_SOCIAL_CLIENTE, EC.FANTASIA, EC.BAIRRO,\n"
                    "       C.CODIGO_SITUACAO SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
                    "       TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
                    "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
                    "       ER.NOME RAZAO_SOCIAL_REPRESENTANTE, ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, CAT.DESCRICAO DESCRICAO_CATEGORIA,\n"
                    "       EC.CEP, CID.DESCRICAO CIDADE, CID.UF,\n"
                    "       NVL((SELECT SUM(ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN\n"
                    "                 CASE WHEN %2 = 'KG' THEN I.QUANTIDADE * PR.PESO_BRUTO * I.VALOR_UNITARIO\n"
                    "                      ELSE DECODE(I.QUANTIDADE_EXPEDIDO, 0, I.QUANTIDADE, I.QUANTIDADE_EXPEDIDO) * I.VALOR_UNITARIO END\n"
                    "               ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2))\n"
                    "          FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                    "         WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,\n"
                    "       DECODE(PEDIDO.TIPO_FRETE, 'C', 'CIF', 'F', 'FOB', '') FRETE,\n"
                    "       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN NVL(LE.ENDERECO, '') || ' - ' || NVL(LE.NUMERO, '') || ' ,' || NVL(LE.CIDADE, '')\n"
                    "            ELSE NVL(C.ENDERECO, '') || ' - ' || NVL(C.NUMERO, '') || ' ,' || NVL(C.CIDADE, '') END LOCAL_ENTREGA,\n"
                    "       NOVRA_VEN.CALCULA_PESO_ITENS_PEDIDO(PEDIDO.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO,\n"
                    "       %3 ITEM_EXPEDIDO,\n")
                    .arg(tag, unidade, lotes.arg(QStringLiteral("= PEDIDO.SEQUENCIAL_PEDIDO")), ordem);
    // QDTE_EXPEDIDO decides in Q_Pedido_RomaneioAfterScroll whether removal is allowed. The load
    // form counts the lots of the row's own order, while the assignment form counts those of all
    // orders on the same load list, so there one order with a lot locks removal on every row.
    s += QStringLiteral("       %1 QDTE_EXPEDIDO,\n")
             .arg(ca ? lotes.arg(QStringLiteral("= PEDIDO.SEQUENCIAL_PEDIDO"))
                     : lotes.arg(QStringLiteral("IN (SELECT PQ.SEQUENCIAL_PEDIDO FROM NOVRA_VEN.PEDIDO PQ WHERE PQ.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO)")));
    // The two counts cover the whole load list and repeat on each row, which lets AtualizaContador
    // read the total from whichever row is current. Representative, price table, payment condition
    // and category are joined optionally, so an order lacking one of them is still listed. A load
    // list number of 0 selects nothing.
    s += QStringLiteral(
        "       (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO PQ WHERE PQ.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO) QUANTIDADE_REGISTROS,\n"
        "       (SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO PM\n"
        "          JOIN NOVRA_FIN.REPRESENTANTE RM ON RM.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE\n"
        "          JOIN NOVRA_FIN.TIPO_COMISSAO TM ON TM.ID_TIPO_COMISSAO = RM.ID_TIPO_COMISSAO\n"
        "          JOIN NOVRA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE\n"
        "         WHERE PM.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO AND TM.COMPOSICAO = 'R' AND RM.ID_ENTIDADE = CM.ID_ENTIDADE) MARCHANT\n"
        "  FROM NOVRA_VEN.PEDIDO PEDIDO\n"
        "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
        "  JOIN NOVRA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  JOIN NOVRA_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "  LEFT JOIN NOVRA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
        "  LEFT JOIN NOVRA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  LEFT JOIN NOVRA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN NOVRA_FIN.SITUACAO_CLIENTE SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO\n"
        "  LEFT JOIN NOVRA_FIN.CEP CE ON CE.CEP = EC.CEP\n"
        "  LEFT JOIN NOVRA_FIN.CIDADE CID ON CID.ID_CIDADE = CE.CODIGO_CIDADE\n"
        "  LEFT JOIN NOVRA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA\n"
        " WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO AND PEDIDO.SEQUENCIAL_ROMANEIO > 0\n"
        ") Y\n");
    // The marker and the ORDER BY stand outside the inner select, so the sort can use computed
    // columns such as VALOR_TOTAL and LOCAL_ENTREGA.
    s += kMarcadorOrdem + QStringLiteral("\nORDER BY ") + ordem;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Opening and the lists

void TMontagemRomaneio::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // The load form works by region: "R" makes FormShow choose the region text. The assignment
    // form gets its value from the order list, and it must arrive before the form is shown.
    if (m_carregamento)
        vFiltro_digitacao_pedido = QStringLiteral("R");
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Sets the parameters that the query's current SQL contains and passes over the rest, so one
// method serves all variants. It must run after the text has been replaced and before the query is
// opened. The connected user's own-orders flag is bound in BeforeOpen, and FILTRAR_DATA in
// FormShow.
void TMontagemRomaneio::defineParametros(TQuery *q)
{
    TF_DigitacaoPedido *l = lista();
    auto define = [q](const char *nome, const QVariant &v) {
        if (TParam *p = q->Params.FindParam(QString::fromLatin1(nome))) {
            // Dates need their own branch; every other value passed below is a number and goes
            // through as a float.
            if (v.typeId() == QMetaType::QDate)
                p->SetAsDate(v.toDate());
            else
                p->SetAsFloat(v.toDouble());
        }
    };
    define("CODIGO_EMPRESA", l ? l->EmpresaSelecionada() : 0);
    QDate inicio, fim;
    // The load form reads the order list's date pickers as they stand now. The assignment form
    // prefers the dates stored with the list's last search, so changing a picker without searching
    // again does not shift the candidates.
    if (l && m_carregamento) {
        inicio = l->Data->Date();
        fim = l->DataFinal->Date();
    } else if (l && l->MainTable->Active()) {
        // The period of the list's last search.
        inicio = l->MainTable->FieldByName(QStringLiteral("DATA"))->AsDateTime().date();
        fim = l->MainTable->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date();
    }
    // Each end falls back on its own: first to the list's picker, then to today when there is no
    // list. One missing end does not discard the other.
    if (!inicio.isValid())
        inicio = l ? l->Data->Date() : QDate::currentDate();
    if (!fim.isValid())
        fim = l ? l->DataFinal->Date() : QDate::currentDate();
    define("DATA", inicio);
    define("DATA_FINAL", fim);
    define("CODIGO_EQUIPE_VENDA", l ? l->EqpVenda().toDouble() : 0);
    define("SEQUENCIAL_REGIAO_VENDA", l ? l->RegVenda().toInt() : 0);
    // The delivery period is bound while the box is checked, since the pickers stand at their
    // minimum date otherwise.
    if (CHK_FiltroData->isChecked()) {
        define("DATA_INICIAL_FILTRO", EDT_DataInicial->date());
        define("DATA_FINAL_FILTRO", EDT_DataFinal->date());
    }
}

// Copies a variant's text into the query behind the grid and leaves it closed. The caller still
// has to call defineParametros and then open it.
void TMontagemRomaneio::aplicaCandidatos(TQuery *variante)
{
    Q_Pedidos->Close();
    Q_Pedidos->SQL.SetText(variante->SQL.Text());
}

// Chooses the candidate text, opens it and brings the controls to their starting state. The order
// matters: the first opening also opens the permission query through BeforeOpen, and the code for
// chkMeusPedidos further down reads that result.
void TMontagemRomaneio::FormShow()
{
    TF_Single_Form5::FormShow();
    existe_romaneio = false;
    FIsRegiao = false;
    FIsEquipe = false;
    int filtrarData = 1;
    if (!m_carregamento) {
        // An aggregate without GROUP BY returns exactly one row, holding 1 or null, so the field
        // can be read without testing for an empty result.
        auto q = NovaConsulta(QStringLiteral("select max(1) filtrar_por_pedido from novra.clausula_in where chave = 2 "));
        q->Open();
        if (q->Fields(0)->AsInteger() == 1)
            filtrarData = 0;  // the orders the list handed over, whatever their date
    }
    if (vFiltro_digitacao_pedido != QLatin1String("R")) {
        FIsEquipe = true;
        aplicaCandidatos(Q_PedidosEquipe);
    } else {
        FIsRegiao = true;
        aplicaCandidatos(Q_PedidosRegiao);
    }
    // Keeps the text of this first opening, so that B_FiltrarClick can return to it when the
    // delivery filter is off.
    FSQLRomaneio = Q_Pedidos->SQL.Text();
    defineParametros(Q_Pedidos);
    // The load form's texts have no such parameter, hence the lookup that may find nothing.
    if (TParam *p = Q_Pedidos->Params.FindParam(QStringLiteral("FILTRAR_DATA")))
        p->SetAsFloat(filtrarData);
    Q_Pedidos->Open();
    AtualizaBotaoRomaneio();
    if (chkMeusPedidos) {
        TF_DigitacaoPedido *l = lista();
        // With the permission value 1 the user sees only their own orders: the box is checked and
        // locked. A missing list or an unopened permission query leaves it unchecked and free.
        const bool meus = l && l->Q_VerificaPermissao->Active() && l->Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZA_PEDIDOS_USUARIO"))->AsInteger() == 1;
        // Signals are blocked so that setting the box from code does not start chkMeusPedidosClick
        // and with it another load.
        chkMeusPedidos->blockSignals(true);
        chkMeusPedidos->setChecked(meus);
        chkMeusPedidos->blockSignals(false);
        chkMeusPedidos->setEnabled(!meus);
        // The first opening ran before the box was set, so the rows are read again and BeforeOpen
        // binds the new state.
        if (meus) {
            Q_Pedidos->Close();
            Q_Pedidos->Open();
        }
    }
    // Unchecking a box that is already unchecked signals no change, so the dependent controls are
    // disabled here explicitly instead of through CHK_FiltroDataClick.
    CHK_FiltroData->setChecked(false);
    EDT_DataInicial->setEnabled(false);
    EDT_DataFinal->setEnabled(false);
    B_Filtrar->setEnabled(false);
    if (!m_carregamento)
        rdgNomeSocialRazaoSocialPropertiesChange();
    fechaRomaneio();
}

// Reads the candidates again with the text now in use, so an active delivery filter stays in
// force.
void TMontagemRomaneio::AbrePedidos()
{
    Q_Pedidos->Close();
    defineParametros(Q_Pedidos);
    Q_Pedidos->Open();
}

// Loads the list numbered sequencial_romaneio and refreshes the counter. A number that converts to
// 0 gives an empty list, because the SQL demands a value above 0. The weight is not touched;
// AtualizaPeso does that from clausula_in.
void TMontagemRomaneio::AbrePedidoRomaneio()
{
    Q_Pedido_Romaneio->Close();
    TF_DigitacaoPedido *l = lista();
    Q_Pedido_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(l ? l->EmpresaSelecionada() : 0);
    Q_Pedido_Romaneio->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(sequencial_romaneio.toDouble());
    Q_Pedido_Romaneio->Open();
    AtualizaContador();
}

void TMontagemRomaneio::AtualizaContador()
{
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty())
        Label4->SetCaption(QStringLiteral("0"));
    else
        Label4->SetCaption(Q_Pedido_Romaneio->FieldByName(QStringLiteral("QUANTIDADE_REGISTROS"))->AsString());
}

// Returns the total weight of the orders in a comma-separated list. The parameter lista hides the
// method of the same name inside this body.
double TMontagemRomaneio::PesoRomaneio(const QString &lista)
{
    QStringList numeros;
    // Each part is converted to a number and written without decimals or exponent: "101, 205,"
    // becomes 101,205. The 'f' format matters because the default one would turn 1234567 into
    // 1.23457e+06 and change the order being asked for. Text that is not a number becomes 0.
    for (const QString &p : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numeros << QString::number(p.trimmed().toDouble(), 'f', 0);
    // An empty list must not reach the SQL, where IN () is a syntax error.
    if (numeros.isEmpty())
        return 0;
    const QString in = numeros.join(QLatin1Char(','));
    std::unique_ptr<TQuery> q;
    // For the load form a type 'P' item already has its weight as quantity, and other items
    // multiply gross weight by quantity: 10 pieces of 2.5 weigh 25. The assignment form sums the
    // database function that also fills PESO_TOTAL_PEDIDO.
    if (m_carregamento)
        q = NovaConsulta(QStringLiteral("SELECT /*PRG# 6544*/ NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE ELSE PR.PESO_BRUTO * I.QUANTIDADE END), 0)\n"
                                        "  FROM NOVRA_VEN.ITEM_PEDIDO I JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                        " WHERE I.SEQUENCIAL_PEDIDO IN (") + in + QStringLiteral(")"));
    else
        q = NovaConsulta(QStringLiteral("SELECT /*PRG# 0231*/ NVL(SUM(NOVRA_VEN.CALCULA_PESO_ITENS_PEDIDO(P.SEQUENCIAL_PEDIDO)), 0) FROM NOVRA_VEN.PEDIDO P\n"
                                        " WHERE P.SEQUENCIAL_PEDIDO IN (") + in + QStringLiteral(")"));
    q->Open();
    return q->Fields(0)->AsFloat();
}

void TMontagemRomaneio::AtualizaPeso() { Label5->SetCaption(FormatFloat(QStringLiteral("###,###,##0.000"), PesoRomaneio(clausula_in)) + QStringLiteral(" KG")); }

// Shows the load list button when the connected user has at least one load list not yet shipped.
// It is hidden as well as disabled otherwise.
void TMontagemRomaneio::AtualizaBotaoRomaneio()
{
    auto q = NovaConsulta(QStringLiteral("SELECT %1 1 FROM novra_ven.romaneio WHERE usuario_visto = USER AND expedido = 0")
                              .arg(m_carregamento ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/")));
    q->Open();
    const bool tem = !q->IsEmpty();
    b_Romaneio->setEnabled(tem);
    b_Romaneio->setVisible(tem);
}

// Sorts a grid by the clicked column; a closed data set or a column out of range is ignored.
void TMontagemRomaneio::CliqueTitulo(TDBGrid *grid, int coluna)
{
    // The column comes from the grid's own columns; the sort keeps the cursor and the grid's
    // repainting balanced also when the query fails.
    if (coluna < 0 || coluna >= grid->ColumnCount())
        return;
    TDataSet *ds = grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    ds->DisableControls();
    struct Reativa {
        TDataSet *ds;
        ~Reativa() { ds->EnableControls(); }
    } reativa{ds};
    OrdenaGridMarcador(grid, coluna);
}

// Switches the client column of both grids between trade name and legal name. Both fields are in
// the two SQL texts, so nothing has to be read again. The column count is checked because index 5
// needs at least six columns.
void TMontagemRomaneio::rdgNomeSocialRazaoSocialPropertiesChange()
{
    const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
    for (TDBGrid *g : {DBGrid1, DBGrid2}) {
        if (g->ColumnCount() < 6)
            continue;
        g->Columns[5].FieldName = razao ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("FANTASIA");
        g->Columns[5].Title = razao ? QStringLiteral("Razão Social") : QStringLiteral("Nome Fantasia");
        g->SetDataSource(g->DataSource());
        g->viewport()->update();
    }
}

// Checking the box starts both dates at today; unchecking returns them to the minimum, which
// displays as blank. The candidates do not change until B_FiltrarClick runs.
void TMontagemRomaneio::CHK_FiltroDataClick()
{
    const bool marcado = CHK_FiltroData->isChecked();
    for (TDateTimePicker *d : {EDT_DataInicial, EDT_DataFinal}) {
        d->setDate(marcado ? QDate::currentDate() : d->minimumDate());
        d->setEnabled(marcado);
    }
    B_Filtrar->setEnabled(marcado);
}

// Reads the candidates with or without the delivery period, keeping to the region or team choice
// made in FormShow. The small struct enables the controls again on leaving, also when opening the
// query throws.
void TMontagemRomaneio::B_FiltrarClick()
{
    Q_Pedidos->DisableControls();
    struct Reativa {
        TDataSet *ds;
        ~Reativa() { ds->EnableControls(); }
    } reativa{Q_Pedidos};
    TWaitCursor espera;
    if (CHK_FiltroData->isChecked())
        aplicaCandidatos(FIsRegiao ? Q_PedidoRegiaoFiltroData : Q_PedidoEquipeFiltroData);
    else {
        Q_Pedidos->Close();
        Q_Pedidos->SQL.SetText(FSQLRomaneio);
    }
    // The new text brings its own parameters, so they are bound again after either branch.
    defineParametros(Q_Pedidos);
    Q_Pedidos->Open();
}

void TMontagemRomaneio::chkMeusPedidosClick()
{
    aplicaCandidatos(FIsRegiao ? Q_PedidosRegiao : Q_PedidosEquipe);
    defineParametros(Q_Pedidos);
    Q_Pedidos->Open();
    AtualizaBotaoRomaneio();
}

// The add buttons follow the candidates: an empty list or m_integradoBloqueado disables both.
void TMontagemRomaneio::Q_PedidosAfterOpen()
{
    if (TField *f = Q_Pedidos->FindField(QStringLiteral("VALOR_TOTAL")))
        f->DisplayFormat = QStringLiteral(",0.00");
    if (TField *f = Q_Pedidos->FindField(QStringLiteral("PESO_TOTAL_PEDIDO")))
        f->DisplayFormat = QStringLiteral("###,###0.000");
    const bool linhas = !Q_Pedidos->IsEmpty() && !m_integradoBloqueado;
    b_Adiciona_Todos->setEnabled(linhas);
    b_Adiciona->setEnabled(linhas);
}

void TMontagemRomaneio::Q_Pedido_RomaneioAfterOpen()
{
    if (TField *f = Q_Pedido_Romaneio->FindField(QStringLiteral("VALOR_TOTAL")))
        f->DisplayFormat = QStringLiteral(",0.00");
    if (TField *f = Q_Pedido_Romaneio->FindField(QStringLiteral("PESO_TOTAL_PEDIDO")))
        f->DisplayFormat = QStringLiteral("###,###0.000");
    const bool linhas = !Q_Pedido_Romaneio->IsEmpty();
    // The load form cannot be left while its list holds orders; FormCloseQuery refuses the same
    // for other ways of closing.
    if (m_carregamento)
        B_Sair->setEnabled(!linhas);
    b_Remove->setEnabled(linhas && !m_integradoBloqueado);
    b_Remove_Todos->setEnabled(linhas && !m_integradoBloqueado);
    // The scroll handler refines the states just set, by lots and loading position. It is called
    // here explicitly so that the first row gets them too.
    if (linhas)
        Q_Pedido_RomaneioAfterScroll();
}

// Adjusts the buttons to the current row. Nothing changes when the list is empty or
// m_integradoBloqueado is set, so the states from Q_Pedido_RomaneioAfterOpen remain. Each call
// runs the query of maiorOrdem, so every row change costs one database access.
void TMontagemRomaneio::Q_Pedido_RomaneioAfterScroll()
{
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty() || m_integradoBloqueado)
        return;
    const bool semLote = Q_Pedido_Romaneio->FieldByName(QStringLiteral("QDTE_EXPEDIDO"))->AsFloat() <= 0;
    b_Remove->setEnabled(semLote);
    b_Remove_Todos->setEnabled(semLote);
    const int ordemAtual = Q_Pedido_Romaneio->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger();
    // The first order cannot move up and the last cannot move down. With positions 1 to 3, row 1
    // can go down, row 3 can go up and row 2 can do both.
    b_Sobe->setEnabled(ordemAtual != 1);
    b_Desce->setEnabled(ordemAtual != maiorOrdem());
}

// Reads the highest position from the database rather than from the open query, so it reflects
// what is stored now.
int TMontagemRomaneio::maiorOrdem()
{
    auto q = NovaConsulta(QStringLiteral("select %1 max(ordem_carregamento) ordem from novra_ven.pedido\n where sequencial_romaneio = :romaneio")
                              .arg(m_carregamento ? QStringLiteral("/*PRG# 6544*/") : QStringLiteral("/*PRG# 0231*/")));
    q->ParamByName(QStringLiteral("romaneio"))->SetAsFloat(sequencial_romaneio.toDouble());
    q->Open();
    return q->Fields(0)->AsInteger();
}

// Keeps orders from being left on an unfinished load list. With an empty or closed list the base
// class's answer stands. Otherwise the load form refuses, and the assignment form asks: yes sends
// the list, no removes all its orders.
void TMontagemRomaneio::FormCloseQuery(bool &canClose)
{
    TF_Single_Form5::FormCloseQuery(canClose);
    if (!Q_Pedido_Romaneio->Active() || Q_Pedido_Romaneio->IsEmpty())
        return;
    if (m_carregamento) {
        canClose = false;  // orders on the load list: it must be released or emptied first
        return;
    }
    try {
        if (MessageBox(QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) == IDYES)
            b_EnviarClick();
        else
            b_Remove_TodosClick();
    } catch (const EAbort &) {
        canClose = false;
        return;
    } catch (...) {
        canClose = false;
        throw;
    }
    // Sending or removing may have left orders behind, so the list is looked at again and the form
    // closes when it is empty.
    canClose = !(Q_Pedido_Romaneio->Active() && !Q_Pedido_Romaneio->IsEmpty());
}

// Gives the order list a function that creates the right assembly form, with the list itself as
// owner, which is how lista() later finds it.
void RegistraMontagemRomaneio()
{
    TF_DigitacaoPedido::MontagemRomaneio() = [](TF_DigitacaoPedido *l, bool carregamento) -> TForm * {
        // The casts are needed because the two form classes are siblings: the conditional operator
        // finds no common pointer type for them by itself.
        TMontagemRomaneio *f = carregamento ? static_cast<TMontagemRomaneio *>(CreateForm<TF_AdicionaPedidoRomaneioCarregamento>(l))
                                            : static_cast<TMontagemRomaneio *>(CreateForm<TF_AdicionaPedidoRomaneio>(l));
        if (!carregamento)
            f->vFiltro_digitacao_pedido = l->vFiltro_digitacao_pedido;
        return f;
    };
}

namespace {
// Initialising this constant runs the registration as the program loads, before the order list can
// ask for a form. The value itself serves no other purpose.
const bool registrada = [] {
    RegistraMontagemRomaneio();
    return true;
}();
}  // namespace
