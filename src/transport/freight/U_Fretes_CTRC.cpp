/*
 * Lists the freight bills of a company by state and issue period, and runs the actions on the
 * selected ones: delete, cancel, return to pending, release, print and view. The SELECT and the
 * update object's statements are built from one shared column list. FiltrarTipo binds the filters
 * and reopens the query, and AtualizaBotoes sets the buttons from the current row and the
 * company's parameters. An action collects ids from the grid selection, reads their state again
 * from the table, does its work and reloads the list. The editor, the manifest and the print page
 * are hooks held by AcoesFreteCTRC, tested before they are called.
 */
#include "transport/freight/U_Fretes_CTRC.h"

#include "module/DataModule_Library.h"
#include "module/ExportacaoModulo.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMap>
#include <QVBoxLayout>
#include <algorithm>

TF_Fretes_CTRC *F_Fretes_CTRC = nullptr;

// The object is built on the first call, so a hook can be registered from any module without
// depending on the order of static initialisation. All callers share this one instance; an empty
// hook means the feature is absent.
TAcoesFreteCTRC &AcoesFreteCTRC()
{
    static TAcoesFreteCTRC acoes;
    return acoes;
}

namespace {

const QString kTitulo = QStringLiteral("Conhecimento de Transportes Rodoviário de Cargas");
const QString kSelecao = QStringLiteral("ATENÇÃO: É necessário selecionar o(s) frete(s) !");

// The module's print entries that take the freight-bill list: none. Every other entry reads the
// address it is given as its own document's form, so a name outside this list is never called.
const QStringList kExportacoesCTRC = {};

// The columns the update object writes, in the insert's order.
const QStringList kColunasGravadas = {
    QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NUMERO_CTRC"), QStringLiteral("SERIE"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("DATA_RETORNO"),
    QStringLiteral("DATA_PREVISAO_ENTREGA"), QStringLiteral("SITUACAO_CTE"), QStringLiteral("ALTERADO"), QStringLiteral("USUARIO_ALTERACAO"),
    QStringLiteral("USUARIO_CANCELAMENTO"), QStringLiteral("TIPO_FRETE"), QStringLiteral("TIPO_PRECO"), QStringLiteral("TIPO_CONHECIMENTO"),
    QStringLiteral("TIPO_SERVICO"), QStringLiteral("TIPO_VIAGEM"), QStringLiteral("QUEMPAGA"), QStringLiteral("ID_ENTIDADE_REMETENTE"),
    QStringLiteral("ID_ENTIDADE_DESTINATARIO"), QStringLiteral("ID_ENTIDADE_CONSIGNATARIO"), QStringLiteral("ENDERECO_DESTINATARIO"),
    QStringLiteral("CIDADE_DESTINATARIO"), QStringLiteral("UF_DESTINATARIO"), QStringLiteral("ENDERECO_CONSIGNATARIO"), QStringLiteral("CIDADE_CONSIGNATARIO"),
    QStringLiteral("UF_CONSIGNATARIO"), QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"), QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"),
    QStringLiteral("ID_PROPRIEDADE_REMETENTE"), QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"), QStringLiteral("ID_CIDADE_COLETA"), QStringLiteral("ID_CIDADE_ENTREGA"),
    QStringLiteral("TRANSPORTADORA"), QStringLiteral("CODIGO_VEICULO"), QStringLiteral("MARCA_VEICULO"), QStringLiteral("PLACA"), QStringLiteral("PLACA_CARRETA"),
    QStringLiteral("UF_PLACA"), QStringLiteral("ID_CIDADE_PLACA"), QStringLiteral("CODIGO_MOTORISTA"), QStringLiteral("ID_VIAGEM_TRANSPORTADORA"),
    QStringLiteral("ID_NATUREZA_CARGA"), QStringLiteral("QTDE_VOLUMES"), QStringLiteral("ESPECIE"), QStringLiteral("UNIDADE_MEDIDA"), QStringLiteral("PESO_FATURA"),
    QStringLiteral("M3_LITROS"), QStringLiteral("TOTAL_FATURA"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QStringLiteral("NOTA_SAIDA_TRANSPORTADA"),
    QStringLiteral("NOTA_PROPRIA"), QStringLiteral("SERIE_NF_TRANSPORTADA"), QStringLiteral("EMISSAO_NF_TRANSPORTADA"), QStringLiteral("TOTAL_NF_TRANSPORTADA"),
    QStringLiteral("MODELO_NF_TRANSPORTADA"), QStringLiteral("ID_PRECO_FRETE"), QStringLiteral("PESO_FRETE"), QStringLiteral("CODIGO_FRETE"),
    QStringLiteral("EMPRESA_ORIGEM_FRETE"), QStringLiteral("VALOR_SUBTOTAL"), QStringLiteral("VALOR_SEC_CAT"), QStringLiteral("VALOR_DESPESAS"),
    QStringLiteral("VALOR_PEDAGIO"), QStringLiteral("VALOR_OUTROS"), QStringLiteral("VALOR_TOTAL"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
    QStringLiteral("SITUACAO_TRIBUTACAO_ICMS"), QStringLiteral("BASE_CALCULO"), QStringLiteral("ALIQUOTA"), QStringLiteral("ALIQUOTA_REDUCAO"),
    QStringLiteral("VALOR_ICMS"), QStringLiteral("NUMERO_RNTRC"), QStringLiteral("SEGURADORA"), QStringLiteral("NUMERO_APOLICE"), QStringLiteral("AVERBACAO"),
    QStringLiteral("RESPONSAVEL_SEGURO"), QStringLiteral("OBSERVACAO")};

// How the update object stores a column: the dates and the CFOP truncated, a missing freight code
// as 0; on insert also missing money values, rates and property flags as 0.
QString valorGravado(const QString &coluna, bool insercao)
{
    const QString bind = QLatin1Char(':') + coluna;
    // Applies to insert and update alike. An issue date stored with a time, say 14:30 on the
    // period's last day, would lie after that day's midnight and drop out of the list's BETWEEN. A
    // CFOP of 5352.1 is stored as 5352.
    if (coluna == QLatin1String("DATA_EMISSAO") || coluna == QLatin1String("CODIGO_NATUREZA_OPERACAO"))
        return QStringLiteral("TRUNC(%1)").arg(bind);
    if (coluna == QLatin1String("CODIGO_FRETE"))
        return QStringLiteral("NVL(%1, 0)").arg(bind);
    // Insert only: VALOR_PEDAGIO becomes NVL(:VALOR_PEDAGIO, 0) there but plain :VALOR_PEDAGIO in
    // the update, so a value emptied later is stored as null. The tests go by prefix: a new column
    // whose name starts with VALOR_ or ALIQUOTA gets the same default without further work.
    if (insercao && (coluna.startsWith(QLatin1String("VALOR_")) || coluna.startsWith(QLatin1String("ALIQUOTA")) || coluna == QLatin1String("BASE_CALCULO") ||
                     coluna.startsWith(QLatin1String("PROPRIEDADE_RURAL"))))
        return QStringLiteral("NVL(%1, 0)").arg(bind);
    return bind;
}

// The bill's own columns as the list yields them: the transported note falls back on the outgoing
// note's number, the money values are rounded to the cent and the property flags read 0 when empty.
QString colunasFrete()
{
    // Keys are names from kColunasGravadas. Each expression is given its column's name as an alias
    // below, since the update object binds its parameters by field name.
    static const QMap<QString, QString> calculadas = {
        {QStringLiteral("NOTA_SAIDA_TRANSPORTADA"), QStringLiteral("NVL(F.NOTA_SAIDA_TRANSPORTADA, NVL(NS.NOTA_SAIDA, 0))")},
        {QStringLiteral("VALOR_SUBTOTAL"), QStringLiteral("ROUND(F.VALOR_SUBTOTAL, 2)")},
        {QStringLiteral("VALOR_TOTAL"), QStringLiteral("ROUND(F.VALOR_TOTAL, 2)")},
        {QStringLiteral("BASE_CALCULO"), QStringLiteral("ROUND(F.BASE_CALCULO, 2)")},
        {QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"), QStringLiteral("NVL(F.PROPRIEDADE_RURAL_REMETENTE, 0)")},
        {QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"), QStringLiteral("NVL(F.PROPRIEDADE_RURAL_DESTINATARIO, 0)")},
    };
    QStringList c;
    // Columns the list reads but the update statement does not write; ID_FRETE_CTRC and LIBERADO
    // do appear in the insert. SITUACAO is among them, so saving a row leaves the bill's state
    // alone, and state changes go through separate statements or the package.
    for (const char *lida : {"ID_FRETE_CTRC", "SITUACAO", "LIBERADO", "DATA_CANCELAMENTO", "DATA_INCLUSAO", "USUARIO_INCLUSAO", "SEQUENCIAL_NOTA_ENTRADA",
                             "SEQUENCIAL_NOTA_SAIDA_FRETE", "SEQUENCIAL_TITULO_PAGAR", "SEQUENCIAL_TITULO_RECEBER", "NOTAS_MANIFESTO"})
        c << QStringLiteral("F.") + QLatin1String(lida);
    // VALOR_TOTAL yields "ROUND(F.VALOR_TOTAL, 2) VALOR_TOTAL", while SERIE, which has no
    // expression, yields "F.SERIE".
    for (const QString &g : kColunasGravadas)
        c << (calculadas.contains(g) ? calculadas.value(g) + QLatin1Char(' ') + g : QStringLiteral("F.") + g);
    return c.join(QStringLiteral(", "));
}

QString sqlFretes()
{
    // The query is wrapped in an outer SELECT so that AbreFretesCTRC can append a WHERE on a
    // result column at its end; nothing may follow the alias FRETES. The inner joins drop a bill
    // without sender, recipient, kind of cargo, or collection or delivery city, while consignee,
    // outgoing note, carrier, driver and vehicle may be missing. The three state parameters are
    // filled with a blank when their state is not wanted.
    return QStringLiteral(
        "SELECT /*PRG# 5128*/ * FROM (\n"
        "SELECT %1, TRUNC(F.DATA_EMISSAO) DATA_EMISSAO_DIA,\n"
        "       R.NOME NOME_REMETENTE, TRIM(NVL(R.ENDERECO, ' ') || ' ' || NVL(R.NUMERO, ' ')) END_REMETENTE, R.CIDADE CID_REMETENTE,\n"
        "       R.UF UF_REMETENTE, R.CNPJ_CPF CPF_CNPJ_REMETENTE, R.INSCRICAO_ESTADUAL RG_INSC_REMETENTE,\n"
        "       D.NOME NOME_DESTINATARIO, TRIM(NVL(D.ENDERECO, ' ') || ' ' || NVL(D.NUMERO, ' ')) END_DESTIN, D.CIDADE CID_DESTIN, D.UF UF_DESTIN,\n"
        "       D.CNPJ_CPF CPF_CNPJ_DESTINATARIO, D.INSCRICAO_ESTADUAL RG_INSC_DESTINATARIO,\n"
        "       C.NOME NOME_CONSIGNATARIO, C.CNPJ_CPF CPF_CNPJ_CONSIGNATARIO, C.INSCRICAO_ESTADUAL RG_INSC_CONSIGNATARIO,\n"
        "       CC.DESCRICAO CIDADE_COLETA, CC.UF UF_COLETA, CE.DESCRICAO CIDADE_ENTREGA, CE.UF UF_ENTREGA,\n"
        "       CP.DESCRICAO CIDADE_PLACA, CP.UF UF_PLACA_CIDADE, F.UF_PLACA UF_PLACA_V,\n"
        "       NS.CODIGO_EMPRESA EMPRESA_NOTA, NS.NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO,\n"

        "       CASE WHEN F.CODIGO_NATUREZA_OPERACAO = TRUNC(F.CODIGO_NATUREZA_OPERACAO) THEN TO_CHAR(F.CODIGO_NATUREZA_OPERACAO)\n"
        "            ELSE TO_CHAR(F.CODIGO_NATUREZA_OPERACAO, 'FM9999.0') END CFOP,\n"
        "       N.DESCRICAO DESCRICAO_NATUREZA, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA,\n"

        "       DECODE(F.QUEMPAGA, 0, 'Pago', 1, 'A Pagar', 3, 'Pago por', NULL) PAGO_PAGAR,\n"
        "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,\n"
        "       T.CGC CGC_TRANSPORTADORA, EM.NOME NOME_MOTORISTA, NULL CNH_MOTORISTA, EM.CNPJ_CPF CPF_MOTORISTA, M.RG RG_MOTORISTA,\n"
        "       EM.TELEFONE FONE_MOTORISTA, SUBSTR(V.DESCRICAO, 1, 30) DESCRICAO_VEICULO,\n"
        "       DECODE(F.UNIDADE_MEDIDA, 0, 'M3', 1, 'KG', 2, 'TON', 3, 'UNIDADE', 4, 'LITROS', NULL) DESCRICAO_UNIDADE\n"
        "  FROM NOVRA_PEC.FRETE_CTRC F\n"
        "  JOIN NOVRA_VEN.ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE\n"
        "  JOIN NOVRA_VEN.ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE C ON C.ID_ENTIDADE = F.ID_ENTIDADE_CONSIGNATARIO\n"
        "  JOIN NOVRA_PEC.NATUREZA_CARGA N ON N.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA\n"
        "  LEFT JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN NOVRA_FIN.CIDADE CP ON CP.ID_CIDADE = F.ID_CIDADE_PLACA\n"
        "  JOIN NOVRA_FIN.CIDADE CC ON CC.ID_CIDADE = F.ID_CIDADE_COLETA\n"
        "  JOIN NOVRA_FIN.CIDADE CE ON CE.ID_CIDADE = F.ID_CIDADE_ENTREGA\n"
        "  LEFT JOIN NOVRA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = F.SITUACAO_TRIBUTACAO_ICMS\n"
        "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = F.TRANSPORTADORA\n"
        "  LEFT JOIN NOVRA_RH.FUNCIONARIO M ON M.ID_FUNCIONARIO = F.CODIGO_MOTORISTA\n"
        "  LEFT JOIN NOVRA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = M.ID_ENTIDADE\n"
        "  LEFT JOIN NOVRA_FRO.EQUIPAMENTO V ON V.CODIGO_EQUIPAMENTO = F.CODIGO_VEICULO\n"
        " WHERE F.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND F.SITUACAO IN (:Pendentes, :Impressos, :Cancelados)\n"
        "   AND F.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
        " ORDER BY F.NUMERO_CTRC, F.DATA_EMISSAO) FRETES\n")
        .arg(colunasFrete());
}

}  // namespace

TF_Fretes_CTRC::TF_Fretes_CTRC(QWidget *owner) : TF_EntryGrid2(owner)
{
    setObjectName(QStringLiteral("F_Fretes_CTRC"));
    SetCaption(kTitulo);
    Q_Fretes = new TQuery(this);
    Q_Fretes->setObjectName(QStringLiteral("Q_Fretes"));
    Q_Fretes->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Fretes->SQL.SetText(sqlFretes());
    // Changes to rows stay in memory until ApplyUpdates sends them through UPD_Fretes, which is
    // needed here because a joined query cannot be updated by itself.
    Q_Fretes->SetCachedUpdates(true);
    UPD_Fretes = new TUpdateSQL(this);
    QStringList sets, valores;
    // Both lists are filled in the order of kColunasGravadas. The insert joins that same list for
    // its column names, so names and values match by position; skipping a column in just one of
    // them would shift all later values.
    for (const QString &c : kColunasGravadas) {
        sets << c + QStringLiteral(" = ") + valorGravado(c, false);
        valores << valorGravado(c, true);
    }
    UPD_Fretes->ModifySQL.SetText(QStringLiteral("UPDATE /*PRG# 14960*/ NOVRA_PEC.FRETE_CTRC SET ") + sets.join(QStringLiteral(", ")) +
                                  QStringLiteral(" WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC"));
    // ID_FRETE_CTRC and LIBERADO are put in front of both the names and the values, because they
    // are not in the shared list. A bill inserted without a LIBERADO value starts as not released.
    UPD_Fretes->InsertSQL.SetText(QStringLiteral("INSERT /*PRG# 14960*/ INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, LIBERADO, ") +
                                  kColunasGravadas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:ID_FRETE_CTRC, NVL(:LIBERADO, 0), ") +
                                  valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    UPD_Fretes->DeleteSQL.SetText(QStringLiteral("DELETE /*PRG# 14960*/ FROM NOVRA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :OLD_ID_FRETE_CTRC"));
    Q_Fretes->SetUpdateObject(UPD_Fretes);
    // The format is set after each opening, when the fields exist; FindField lets a missing column
    // pass without an error.
    Q_Fretes->AfterOpen = [](TDataSet *ds) {
        for (const char *c : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"})
            if (TField *f = ds->FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral(",0.00");
    };
    // The buttons depend on the current row's state, so they are set again at every move of the
    // cursor.
    Q_Fretes->AfterScroll = [this](TDataSet *) { AtualizaBotoes(); };
    DS_Fretes = new TDataSource(this);
    DS_Fretes->SetDataSet(Q_Fretes);

    // The box offers the companies the user has permission for, sorted by the displayed text.
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"),
                          QStringLiteral("SELECT /*PRG# 14960*/ E.CODIGO_EMPRESA, '(' || LPAD(TO_CHAR(E.CODIGO_EMPRESA), 2, '0') || ') ' || E.RAZAO_SOCIAL NOME\n"
                                         "  FROM NOVRA_FIS.EMPRESA E WHERE NOVRA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                                         " ORDER BY 2"));
    // The inner join makes this empty when the company has no parameters or its FORNECEDOR_FRETE
    // matches no supplier, hence the IsEmpty tests before its fields are read.
    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"),
                             QStringLiteral("SELECT /*PRG# 14960*/ P.FORNECEDOR_TITULO_FRETE, F.ID_ENTIDADE, P.SERIE, P.OBSERVACAO_CTRC, P.ICMS_PAGO_TOMADOR,\n"
                                            "       P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE, P.CONTROLA_CTRC_EMPRESA, P.UTILIZA_CTE,\n"
                                            "       P.IDENTIFICACAO_AMBIENTE_CTE, P.SERIE_CTE\n"
                                            "  FROM NOVRA_VEN.PARAMETROS P JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = P.FORNECEDOR_FRETE\n"
                                            " WHERE P.CODIGO_EMPRESA = :EMPRESA"));

    auto *corpo = new QVBoxLayout(Panel_Client);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new TLabel(Panel_Client, QStringLiteral("Empresa")));
    cbEmpresa = new TComboBox(Panel_Client);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->setMinimumWidth(260);
    filtro->addWidget(cbEmpresa);
    filtro->addWidget(new TLabel(Panel_Client, QStringLiteral("Periodo")));
    dtInicial = new TDateTimePicker(Panel_Client);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtFinal = new TDateTimePicker(Panel_Client);
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    for (TDateTimePicker *d : {dtInicial, dtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    filtro->addWidget(dtInicial);
    filtro->addWidget(new TLabel(Panel_Client, QStringLiteral("a")));
    filtro->addWidget(dtFinal);
    auto *situacao = new TGroupBox(Panel_Client, QStringLiteral("Situação"));
    auto *ls = new QHBoxLayout(situacao);
    cbPendentes = new TCheckBox(situacao, QStringLiteral("Pendentes"));
    cbPendentes->setObjectName(QStringLiteral("cbPendentes"));
    cbPendentes->SetChecked(true);
    cbImpressos = new TCheckBox(situacao, QStringLiteral("Impressos"));
    cbImpressos->setObjectName(QStringLiteral("cbImpressos"));
    cbCancelados = new TCheckBox(situacao, QStringLiteral("Cancelados"));
    cbCancelados->setObjectName(QStringLiteral("cbCancelados"));
    for (TCheckBox *c : {cbPendentes, cbImpressos, cbCancelados}) {
        ls->addWidget(c);
        // Attached after cbPendentes got its initial tick, so no filter runs while the form is
        // still being built.
        c->OnClick = [this](QObject *) { FiltrarTipo(); };
    }
    filtro->addWidget(situacao);
    filtro->addStretch(1);
    corpo->addLayout(filtro);

    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Fretes);
    DBGrid1->SetReadOnly(true);
    // The batch actions work on this selection, whereas the buttons follow the current row; the
    // two can differ, which is why each action checks the bills again.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_CTRC"), QStringLiteral("Número"), 70);
    DBGrid1->AddColumn(QStringLiteral("DATA_EMISSAO"), QStringLiteral("Emissão"), 80);
    DBGrid1->AddColumn(QStringLiteral("NOME_REMETENTE"), QStringLiteral("Remetente"), 220);
    DBGrid1->AddColumn(QStringLiteral("NOME_DESTINATARIO"), QStringLiteral("Destinatário"), 220);
    DBGrid1->AddColumn(QStringLiteral("PESO_FRETE"), QStringLiteral("Peso Frete"), 90);
    DBGrid1->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"), 90);
    DBGrid1->AddColumn(QStringLiteral("PAGO_PAGAR"), QStringLiteral("Tipo"), 70);
    DBGrid1->AddColumn(QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Romaneio"), 80);
    // Pending blue, printed black, anything else red; the grid draws selected rows in white.
    DBGrid1->RowTextColor = [](TDataSet *ds, int) {
        const QString s = ds->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        return s == QLatin1String("P") ? QColor(Qt::blue) : s == QLatin1String("I") ? QColor(Qt::black) : QColor(Qt::red);
    };
    // A double click does not pass through the button, so the button's state is tested here;
    // FormShow disables it when there is no editor.
    DBGrid1->OnDblClick = [this](QObject *s) {
        if (B_Altera->isEnabled())
            B_AlteraClick(s);
    };
    DBGrid1->OnTitleClick = [this](QObject *, int coluna) { OnCliqueTitulo(DBGrid1, coluna); };
    corpo->addWidget(DBGrid1, 1);

    b_Imprime = ToolBar1->AddButton(QStringLiteral("b_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime o Frete"));
    b_Visualiza = ToolBar1->AddButton(QStringLiteral("b_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Visualiza o frete"));
    b_Cancelar = ToolBar1->AddButton(QStringLiteral("b_Cancelar"), QStringLiteral("&Cancelar"));
    b_Liberar = ToolBar1->AddButton(QStringLiteral("b_Liberar"), QStringLiteral("&Liberar"));
    b_Manifesto = ToolBar1->AddButton(QStringLiteral("b_Manifesto"), QStringLiteral("&Manifesto"));
    b_ImprimeManifesto = ToolBar1->AddButton(QStringLiteral("b_ImprimeManifesto"), QStringLiteral("Im&prime Manifesto"),
                                             QStringLiteral("Imprime relatório de conferência"));
    b_LiberarCTe = ToolBar1->AddButton(QStringLiteral("b_LiberarCTe"), QStringLiteral("Libera&r p/ Emissão"));
    // The base print button gives way to b_Imprime and b_Visualiza, which print or show the
    // selected bills.
    B_Print->hide();
    ToolBar1->addControl(B_Sair);
    b_Imprime->setEnabled(false);
    b_Imprime->OnClick = [this](QObject *s) { b_ImprimeClick(s); };
    b_Visualiza->OnClick = [this](QObject *s) { b_VisualizaClick(s); };
    b_Cancelar->OnClick = [this](QObject *s) { b_CancelarClick(s); };
    b_Liberar->OnClick = [this](QObject *s) { b_LiberarClick(s); };
    b_LiberarCTe->OnClick = [this](QObject *s) { b_LiberarCTeClick(s); };
    // The manifest is made for the selected bills, so an empty selection is reported before the
    // hook is looked at. The button can be enabled without a selection, as it depends on the
    // current row.
    b_Manifesto->OnClick = [this](QObject *) {
        if (FretesSelecionados().empty()) {
            MessageBox(QStringLiteral("É necessário selecionar o(s) fretes !"), Caption(), MB_OK | MB_ICONINFORMATION);
            SetActiveControl(DBGrid1);
            return;
        }
        if (AcoesFreteCTRC().manifesto)
            AcoesFreteCTRC().manifesto(this);
    };
    b_ImprimeManifesto->OnClick = [this](QObject *) {
        if (AcoesFreteCTRC().conferenciaManifesto)
            AcoesFreteCTRC().conferenciaManifesto(this);
    };

    // Choosing a company reloads the list at once. Its parameters are read when the focus leaves
    // the box, and the buttons are then set again because they depend on the CT-e settings.
    cbEmpresa->OnCloseUp = [this](QObject *, int) { FiltrarTipo(); };
    cbEmpresa->OnExit = [this](QObject *) {
        LeParametros();
        AtualizaBotoes();
    };
    // Leaving the end date applies the whole period, so both dates can be typed before the query
    // runs.
    dtFinal->OnExit = [this](QObject *) { FiltrarTipo(); };
    resize(1000, 560);
}

TF_Fretes_CTRC::~TF_Fretes_CTRC()
{
    // An editor left open on the list reads the list's query as it goes: it goes first, while the
    // list is still whole (Qt would delete it only after this list's members are gone).
    qDeleteAll(findChildren<TForm *>(QString(), Qt::FindDirectChildrenOnly));
    // Covers a list destroyed while still registered, for example when an exception leaves
    // AbreFretesCTRC early. The comparison keeps this list from clearing a pointer set for another
    // one.
    if (F_Fretes_CTRC == this)
        F_Fretes_CTRC = nullptr;
}

void TF_Fretes_CTRC::FormCreate()
{
    TF_EntryGrid2::FormCreate();
    MainTable = Q_Fretes;
    // Until first filtered the list binds nothing: it opens empty.
    Q_Fretes->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
    for (const char *p : {"Pendentes", "Impressos", "Cancelados"})
        Q_Fretes->ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral(" "));
    // A BETWEEN with null bounds is not true for any row, so these two alone already give an empty
    // result.
    Q_Fretes->ParamByName(QStringLiteral("DATA_INICIAL"))->SetValue(QVariant());
    Q_Fretes->ParamByName(QStringLiteral("DATA_FINAL"))->SetValue(QVariant());
}

void TF_Fretes_CTRC::FormShow()
{
    TF_EntryGrid2::FormShow();
    Q_Empresa->Close();
    Q_Empresa->Open();
    // Must be read before the box is cleared and filled again. On the first showing the box is
    // still empty, and the call returns the company that AbreFretesCTRC stored through
    // SelecionaEmpresa.
    const double anterior = EmpresaSelecionada();
    cbEmpresa->clear();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next()) {
        // The code is kept as a double because SelecionaEmpresa searches the item data for a
        // double.
        cbEmpresa->addItem(Q_Empresa->FieldByName(QStringLiteral("NOME"))->AsString(), Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    }
    // A normal opening starts on the user's company and today's date by the server clock. When
    // opened for a romaneio, the company, period and states set by AbreFretesCTRC must survive, so
    // they are not reset here.
    if (!FiltroRomaneio) {
        SelecionaEmpresa(EmpresaAtual().toDouble());
        const QDate hoje = DataHoraServidor().date();
        dtInicial->SetDate(hoje);
        dtFinal->SetDate(hoje);
    } else {
        SelecionaEmpresa(anterior);
    }
    // Without a registered editor both the buttons and the matching menu items are disabled, and
    // the double click with them.
    const bool editor = bool(AcoesFreteCTRC().editor);
    if (!editor) {
        B_Novo->setEnabled(false);
        B_Altera->setEnabled(false);
        Novo1->setEnabled(false);
        Altera1->setEnabled(false);
    }
    // Has to run before the next line and before FiltrarTipo, since the visibility of b_LiberarCTe
    // and the state of the other buttons are read from Q_Parametros.
    LeParametros();
    b_LiberarCTe->setVisible(!Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("UTILIZA_CTE"))->AsInteger() == 1);
    FiltrarTipo();
    SetActiveControl(DBGrid1);
}

void TF_Fretes_CTRC::FormKeyPress(QChar &key)
{
    // Esc leaves the list as Sair does.
    if (key.unicode() == 27) {
        key = QChar(0);
        Close();
        return;
    }
    TF_EntryGrid2::FormKeyPress(key);
}

// With no item chosen the answer is the company last asked for, which lets a filter be prepared
// before FormShow fills the box.
double TF_Fretes_CTRC::EmpresaSelecionada() const
{
    return cbEmpresa->currentIndex() < 0 ? m_empresaPendente : cbEmpresa->currentData().toDouble();
}

// The code is remembered before the search, so a company the box does not hold (findData gives -1
// and the box shows no choice) is still the one EmpresaSelecionada returns. When found, Q_Empresa
// is moved to the same company.
void TF_Fretes_CTRC::SelecionaEmpresa(double empresa)
{
    m_empresaPendente = empresa;
    const int i = cbEmpresa->findData(empresa);
    cbEmpresa->setCurrentIndex(i);
    if (i >= 0)
        Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), empresa);
}

void TF_Fretes_CTRC::LeParametros()
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    Q_Parametros->Open();
}

// Each unticked state binds a blank, which keeps the three parameters in place: with just
// Pendentes ticked the condition becomes IN ('P', ' ', ' '). Reopening replaces the rows the
// selection refers to, so the actions collect their ids before calling this. The buttons are set
// explicitly at the end because an empty result has no row to move to.
void TF_Fretes_CTRC::FiltrarTipo()
{
    TWaitCursor espera;
    Q_Fretes->Close();
    Q_Fretes->ParamByName(QStringLiteral("Pendentes"))->SetAsString(cbPendentes->Checked() ? QStringLiteral("P") : QStringLiteral(" "));
    Q_Fretes->ParamByName(QStringLiteral("Impressos"))->SetAsString(cbImpressos->Checked() ? QStringLiteral("I") : QStringLiteral(" "));
    Q_Fretes->ParamByName(QStringLiteral("Cancelados"))->SetAsString(cbCancelados->Checked() ? QStringLiteral("C") : QStringLiteral(" "));
    Q_Fretes->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    Q_Fretes->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(dtInicial->Date());
    Q_Fretes->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(dtFinal->Date());
    Q_Fretes->Open();
    AtualizaBotoes();
}

// Works on the current row alone. An empty list is treated as having no state, which leaves the
// delete button and b_LiberarCTe disabled and, further down, the remaining action buttons too.
void TF_Fretes_CTRC::AtualizaBotoes()
{
    TDataSet *ds = Q_Fretes;
    const bool vazio = !ds->Active() || ds->IsEmpty();
    const QString situacao = vazio ? QString() : ds->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const bool pendente = situacao == QLatin1String("P");
    const bool impresso = situacao == QLatin1String("I");
    // When NO_Delete is set the delete controls are left untouched, so moving through the list
    // cannot enable them.
    if (!NO_Delete) {
        B_Exclui->setEnabled(!vazio && pendente);
        Exclui1->setEnabled(B_Exclui->isEnabled());
    }
    // One button serves both directions. A bill not yet released can be released for issue; a
    // released one can go back to alteration while its SITUACAO_CTE is D, the value
    // b_LiberarCTeClick writes on release.
    const bool liberado = !vazio && ds->FieldByName(QStringLiteral("LIBERADO"))->AsInteger() == 1;
    if (!liberado) {
        b_LiberarCTe->SetCaption(QStringLiteral("Libera&r p/ Emissão"));
        b_LiberarCTe->setEnabled(!vazio);
    } else {
        b_LiberarCTe->SetCaption(QStringLiteral("Libera&r p/ Alteração"));
        b_LiberarCTe->setEnabled(ds->FieldByName(QStringLiteral("SITUACAO_CTE"))->AsString() == QLatin1String("D"));
    }
    // Production counts only when the company uses CT-e at all and its environment value is 1;
    // with no parameters both flags are false and the plain rules below apply.
    const bool usaCTe = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("UTILIZA_CTE"))->AsInteger() == 1;
    const bool producao = usaCTe && Q_Parametros->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE"))->AsInteger() == 1;
    const bool manifesto = bool(AcoesFreteCTRC().manifesto);
    const bool conferencia = bool(AcoesFreteCTRC().conferenciaManifesto);
    if (vazio) {
        for (QWidget *b : {static_cast<QWidget *>(b_Imprime), static_cast<QWidget *>(b_Liberar), static_cast<QWidget *>(b_Cancelar),
                           static_cast<QWidget *>(b_Manifesto), static_cast<QWidget *>(b_ImprimeManifesto), static_cast<QWidget *>(b_Visualiza)})
            b->setEnabled(false);
        return;
    }
    // Outside production a pending bill can be printed; a printed one can be cancelled, put on a
    // manifest or returned to pending; a cancelled one can just be returned to pending. The two
    // manifest buttons also need their hook.
    if (!producao) {
        b_Imprime->setEnabled(pendente);
        b_Liberar->setEnabled(!pendente);
        if (!usaCTe)
            b_Visualiza->setEnabled(true);
        b_Cancelar->setEnabled(impresso);
        b_Manifesto->setEnabled(impresso && manifesto);
        b_ImprimeManifesto->setEnabled(impresso && conferencia);
    } else {
        b_Liberar->setEnabled(false);
        b_Visualiza->setEnabled(false);
        b_Cancelar->setEnabled(false);
        b_Manifesto->setEnabled(false);
        b_ImprimeManifesto->setEnabled(false);
    }
}

// Returns 0 when the list is closed or empty; b_LiberarCTeClick relies on that to tell that there
// is no current bill.
double TF_Fretes_CTRC::FreteAtual() const
{
    if (!Q_Fretes->Active() || Q_Fretes->IsEmpty())
        return 0;
    return Q_Fretes->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->AsFloat();
}

// Read without moving the cursor: moving it can reset the grid and its selection.
std::vector<double> TF_Fretes_CTRC::FretesSelecionados() const
{
    std::vector<double> ids;
    if (!Q_Fretes->Active())
        return ids;
    std::vector<int> linhas;
    for (TBookmark b : DBGrid1->SelectedRows())
        linhas.push_back(Q_Fretes->bookmarkRow(b));
    // The bills come back in list order whatever the order of the clicks: rows picked as 7, 2, 4
    // are returned as 2, 4, 7.
    std::sort(linhas.begin(), linhas.end());
    const int campo = Q_Fretes->FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Index();
    // The row's value is read directly by field index, and a bookmark that yields a negative row
    // is left out.
    for (int l : linhas)
        if (l >= 0)
            ids.push_back(Q_Fretes->rowValue(l, campo).toDouble());
    return ids;
}

// Reads the table instead of the loaded row, since another user may have changed the bill after
// the list was opened. It costs one query per call, so each check adds a round trip per selected
// bill.
QVariant TF_Fretes_CTRC::valorFrete(double id, const QString &coluna) const
{
    return BuscaValor(QStringLiteral("NOVRA_PEC.FRETE_CTRC"), coluna, QStringLiteral("ID_FRETE_CTRC"), QString(), id);
}

bool TF_Fretes_CTRC::confirma(const QString &pergunta) { return MessageBox(pergunta, Caption(), MB_YESNO | MB_ICONQUESTION) == IDYES; }

// Returns true, after telling the user, when nothing is selected; the callers then just leave.
bool TF_Fretes_CTRC::semSelecao()
{
    if (!FretesSelecionados().empty())
        return false;
    MessageBox(kSelecao, Caption(), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Runs the action in one transaction, so either all its bills change or none does. After a failure
// it rolls back if the transaction is still open, drops the row changes waiting in Q_Fretes,
// reloads the list and passes the exception on, so the caller's following steps do not run. On
// success the reload is left to the caller.
void TF_Fretes_CTRC::emTransacao(const std::function<void()> &acao)
{
    TDatabase *db = DataModule_Library->Database1;
    TWaitCursor espera;
    db->StartTransaction();
    try {
        acao();
        db->Commit();
    } catch (...) {
        if (db->InTransaction())
            db->Rollback();
        Q_Fretes->CancelUpdates();
        FiltrarTipo();
        throw;
    }
}

namespace {

void chamaPacote(const QString &rotina, double id)
{
    // The routine's name becomes part of the statement text, so it must be a fixed name from the
    // code; the id is bound as a parameter. With desfazer_nota the middle line reads
    // novra_pec.pkg_frete_ctrc.desfazer_nota(:id_frete_ctrc);
    auto q = NovaConsulta(QStringList{QStringLiteral("begin"), QStringLiteral("novra_pec.pkg_frete_ctrc.%1(:id_frete_ctrc);").arg(rotina), QStringLiteral("end;")});
    q->ParamByName(QStringLiteral("id_frete_ctrc"))->SetAsFloat(id);
    q->ExecSQL();
}

// Back to pending: what was generated is undone and the bill is marked changed.
void voltaPendente(double id)
{
    // The package undoes the note first, then the state is changed. Callers run this inside
    // emTransacao, so a failing update also takes back the undoing.
    chamaPacote(QStringLiteral("desfazer_nota"), id);
    auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG# 14960*/ novra_pec.frete_ctrc SET situacao = 'P', alterado = 1, usuario_alteracao = USER "
                                         "WHERE id_frete_ctrc = :id_frete_ctrc"));
    q->ParamByName(QStringLiteral("id_frete_ctrc"))->SetAsFloat(id);
    q->ExecSQL();
}

}  // namespace

// The hook's second argument tells the editor whether a new bill is being entered (true) or the
// current one changed (false).
void TF_Fretes_CTRC::B_NovoClick(QObject *sender)
{
    TF_EntryGrid2::B_NovoClick(sender);
    if (AcoesFreteCTRC().editor)
        AcoesFreteCTRC().editor(this, true);
}

void TF_Fretes_CTRC::B_AlteraClick(QObject *sender)
{
    TF_EntryGrid2::B_AlteraClick(sender);
    if (AcoesFreteCTRC().editor && !Q_Fretes->IsEmpty())
        AcoesFreteCTRC().editor(this, false);
}

void TF_Fretes_CTRC::B_ExcluiClick(QObject *sender)
{
    TF_EntryGrid2::B_ExcluiClick(sender);
    ExcluirFretes();
}

void TF_Fretes_CTRC::ExcluirFretes()
{
    if (Q_Fretes->IsEmpty() || !confirma(QStringLiteral("Deseja excluir registro?")))
        return;
    // Only pending bills whose CT-e is not authorised are deleted.
    std::vector<double> ids;
    // Bills that do not qualify are dropped from the selection without a message. The check is
    // made again here because the delete button looked at the current row alone.
    for (double id : FretesSelecionados())
        if (valorFrete(id, QStringLiteral("SITUACAO")).toString() == QLatin1String("P") &&
            valorFrete(id, QStringLiteral("SITUACAO_CTE")).toString() != QLatin1String("A"))
            ids.push_back(id);
    if (ids.empty())
        return;
    emTransacao([&] {
        for (double id : ids) {
            // The generated note is undone and the bill's rows in FRETE_CTRC_NOTA are deleted
            // before the bill itself, so no note row is left pointing to a missing bill.
            chamaPacote(QStringLiteral("desfazer_nota"), id);
            auto notas = NovaConsulta(QStringLiteral("DELETE /*PRG# 14960*/ FROM NOVRA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :id"));
            notas->ParamByName(QStringLiteral("id"))->SetAsFloat(id);
            notas->ExecSQL();
            // Delete acts on the current row, so the cursor is moved to the bill first. The row
            // just leaves the list at this point; its DELETE statement is sent by ApplyUpdates
            // after the loop, within the same transaction.
            if (Q_Fretes->Locate(QStringLiteral("ID_FRETE_CTRC"), id))
                Q_Fretes->Delete();
        }
        Q_Fretes->ApplyUpdates();
    });
    // The waiting changes are forgotten only after the database has committed them; on a failure
    // emTransacao has already cancelled them and this line is not reached.
    Q_Fretes->CommitUpdates();
    FiltrarTipo();
}

void TF_Fretes_CTRC::b_CancelarClick(QObject *)
{
    if (!confirma(QStringLiteral("Deseja Realmente Cancelar o CTRC ???")))
        return;
    if (semSelecao())
        return;
    // Only printed bills are cancelled. From a selection of one pending, one printed and one
    // already cancelled bill, just the printed one reaches the package.
    std::vector<double> ids;
    for (double id : FretesSelecionados())
        if (valorFrete(id, QStringLiteral("SITUACAO")).toString() == QLatin1String("I"))
            ids.push_back(id);
    emTransacao([&] {
        for (double id : ids)
            chamaPacote(QStringLiteral("cancela_frete"), id);
    });
    FiltrarTipo();
}

void TF_Fretes_CTRC::b_LiberarClick(QObject *)
{
    if (semSelecao())
        return;
    if (!confirma(QStringLiteral("Deseja Voltar o Frete para a Situação Pendente ???")))
        return;
    // Anything but a pending bill is taken, so printed and cancelled bills both go back to
    // pending, in one transaction.
    std::vector<double> ids;
    for (double id : FretesSelecionados())
        if (valorFrete(id, QStringLiteral("SITUACAO")).toString() != QLatin1String("P"))
            ids.push_back(id);
    emTransacao([&] {
        for (double id : ids)
            voltaPendente(id);
    });
    FiltrarTipo();
}

void TF_Fretes_CTRC::b_LiberarCTeClick(QObject *)
{
    // The current row decides the direction, by the same field that AtualizaBotoes uses for the
    // caption, so the action matches what the button says even when the selection is mixed.
    const bool alteracao = Q_Fretes->FieldByName(QStringLiteral("LIBERADO"))->AsInteger() == 1;
    if (alteracao) {
        if (semSelecao())
            return;
        if (!confirma(QStringLiteral("Deseja Liberar o Frete para alteração ???")))
            return;
        std::vector<double> ids;
        bool autorizado = false;
        // An authorised CT-e blocks its own bill but not the rest: the user gets one message for
        // all of them and the remaining released bills are still processed. Bills not released are
        // passed over.
        for (double id : FretesSelecionados()) {
            if (valorFrete(id, QStringLiteral("SITUACAO_CTE")).toString() == QLatin1String("A"))
                autorizado = true;
            else if (valorFrete(id, QStringLiteral("LIBERADO")).toInt() == 1)
                ids.push_back(id);
        }
        if (autorizado)
            MessageBox(QStringLiteral("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!"), Caption(), MB_OK | MB_ICONERROR);
        emTransacao([&] {
            for (double id : ids) {
                // Going back to pending and clearing the release flag belong to one transaction,
                // so no bill is left pending but still released.
                voltaPendente(id);
                auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG# 14960*/ novra_pec.frete_ctrc SET liberado = 0 WHERE id_frete_ctrc = :id_frete_ctrc"));
                q->ParamByName(QStringLiteral("id_frete_ctrc"))->SetAsFloat(id);
                q->ExecSQL();
            }
        });
        FiltrarTipo();
        return;
    }
    // Unlike the other actions, a release without a selection works on the current bill. The id 0
    // that stands for no row is not added.
    std::vector<double> selecao = FretesSelecionados();
    if (selecao.empty() && FreteAtual() != 0)
        selecao.push_back(FreteAtual());
    // Only bills not yet released that have transported notes.
    std::vector<double> ids;
    for (double id : selecao) {
        // The notes are counted in the database for each bill, as the list holds no count of them.
        auto n = NovaConsulta(QStringLiteral("SELECT /*PRG# 14960*/ COUNT(*) FROM NOVRA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC = :id"));
        n->ParamByName(QStringLiteral("id"))->SetAsFloat(id);
        n->Open();
        if (n->Fields(0)->AsInteger() > 0 && valorFrete(id, QStringLiteral("LIBERADO")).toInt() != 1)
            ids.push_back(id);
    }
    if (ids.empty()) {
        MessageBox(QStringLiteral("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!"), Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    // The title rules of the current bill decide for the whole selection; with nothing due
    // nothing changes.
    const double atual = FreteAtual();
    // The title data is asked for just when a title is due, since the second test runs only if the
    // first one passes. A false answer from ColetaDadosTitulo ends the action before any note is
    // generated.
    if (!RegrasTituloFrete(atual).devido() || !ColetaDadosTitulo(atual))
        return;
    // Each bill's notes are committed by themselves; a stop midway keeps those already generated.
    try {
        // Kept outside emTransacao because the generation does its own commits. On an error the
        // list is reloaded to show what was done, and the exception skips the update below, so no
        // bill is marked as released.
        GerarNotasFretes(ids, false);
    } catch (...) {
        FiltrarTipo();
        throw;
    }
    // The flags are set together once all notes exist. SITUACAO_CTE becomes D, which is what later
    // allows the bill to be freed for alteration again.
    emTransacao([&] {
        for (double id : ids) {
            auto q = NovaConsulta(QStringLiteral("UPDATE /*PRG# 14960*/ novra_pec.frete_ctrc SET liberado = 1, situacao_cte = 'D' WHERE id_frete_ctrc = :id_frete_ctrc"));
            q->ParamByName(QStringLiteral("id_frete_ctrc"))->SetAsFloat(id);
            q->ExecSQL();
        }
    });
    FiltrarTipo();
}

void TF_Fretes_CTRC::b_ImprimeClick(QObject *) { imprime(false); }
void TF_Fretes_CTRC::b_VisualizaClick(QObject *) { imprime(true); }

void TF_Fretes_CTRC::imprime(bool visualizar)
{
    const QDateTime agora = DataHoraServidor();
    // The title data belongs to the form and outlives a print, so it is reset to keep the previous
    // print's entries out of this one. Both due dates start at the server's current time.
    DadosTituloFrete = TDadosTituloFrete{};
    DadosTituloFrete.vencimento_pagar = agora;
    DadosTituloFrete.vencimento_receber = agora;
    Visualizar = visualizar;
    // Taken before anything is generated, because the reload at the end replaces the rows the
    // selection points to.
    const std::vector<double> selecao = FretesSelecionados();
    if (selecao.empty()) {
        MessageBox(kSelecao, Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The print path is settled before anything is generated or marked.
    const QVariant configurado = ValorConfiguracao(QStringLiteral("imprime_ctrc"));
    // A missing setting and one made up of blanks both give an empty name, which means the page
    // hook is used.
    const QString nome = configurado.isNull() ? QString() : configurado.toString().trimmed();
    const QString naoImprime = QStringLiteral("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!");
    // A configured name must be in kExportacoesCTRC and its export available. As that list is
    // empty, every configured name currently ends here with the message, before any bill is
    // touched.
    if (!nome.isEmpty() && (!kExportacoesCTRC.contains(nome) || !ExportacaoConfiguradaDisponivel(QStringLiteral("imprime_ctrc")))) {
        MessageBox(naoImprime, Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    // With no configured name the page hook is the one way left to print, so its absence also
    // stops the action here.
    if (nome.isEmpty() && !AcoesFreteCTRC().paginaImpressao) {
        MessageBox(naoImprime, Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    // In print mode only pending bills are printed and get their notes.
    std::vector<double> fretes;
    // From a selection of one pending, one printed and one cancelled bill, viewing takes all three
    // and printing just the pending one. Printing a selection without pending bills ends without a
    // message.
    for (double id : selecao)
        if (visualizar || valorFrete(id, QStringLiteral("SITUACAO")).toString() == QLatin1String("P"))
            fretes.push_back(id);
    if (fretes.empty())
        return;
    // The title rules of the current bill decide for the whole selection.
    const double atual = FreteAtual();
    // Viewing does not ask for title data. Printing asks only when a title is due, and goes on
    // without it otherwise, whereas b_LiberarCTeClick stops in that case.
    if (!visualizar && RegrasTituloFrete(atual).devido() && !ColetaDadosTitulo(atual))
        return;
    if (!nome.isEmpty()) {
        try {
            if (!visualizar)
                GerarNotasFretes(fretes, true);
            ChamaExportacaoConfigurada(QStringLiteral("imprime_ctrc"), &F_Fretes_CTRC);
        } catch (const ErroCarregandoDll &) {
            MessageBox(naoImprime, Caption(), MB_OK | MB_ICONERROR);
        }
        return;
    }
    // Each bill's notes and printed state are committed by themselves, before its page.
    try {
        // The notes are generated before the page is drawn; viewing skips this and so leaves the
        // bills as they are. If the page then fails, the bills already handled stay printed, and
        // the reload shows their new state.
        if (!visualizar)
            GerarNotasFretes(fretes, true);
        AcoesFreteCTRC().paginaImpressao(this, fretes, visualizar);
    } catch (...) {
        FiltrarTipo();
        throw;
    }
    FiltrarTipo();
}

// A romaneio of 0 opens the plain list. The form is modal and owned by this function, which
// destroys it on return.
void AbreFretesCTRC(QWidget *owner, double romaneio)
{
    std::unique_ptr<TF_Fretes_CTRC> lista(CreateForm<TF_Fretes_CTRC>(owner));
    F_Fretes_CTRC = lista.get();
    if (romaneio != 0) {
        auto primeiro = NovaConsulta(QStringLiteral(
            "SELECT /*PRG# 14960*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO, V.DATA_VIAGEM DATA_FECHAMENTO_FRETE\n"
            "  FROM NOVRA_PEC.FRETE_CTRC F JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA\n"
            "  LEFT JOIN NOVRA_VEN.VIAGEM_TRANSPORTADORA V ON V.ID_VIAGEM_TRANSPORTADORA = F.ID_VIAGEM_TRANSPORTADORA\n"
            " WHERE N.SEQUENCIAL_ROMANEIO = :ROMANEIO"));
        primeiro->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        primeiro->Open();
        // Company and start of the period come from the first row returned. A romaneio without
        // bills gives company 0 and an invalid date.
        const double empresa = primeiro->IsEmpty() ? 0 : primeiro->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        const QDate inicio = primeiro->IsEmpty() ? QDate() : primeiro->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
        // Tells FormShow to keep the company and dates set here instead of replacing them with the
        // user's company and today.
        lista->FiltroRomaneio = true;
        // Added behind the outer SELECT's alias, so it filters on the result column. The parameter
        // exists only once this line is part of the text, so the binding has to follow it.
        lista->Q_Fretes->SQL.Add(QStringLiteral("WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "));
        lista->Q_Fretes->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
        // The company box is filled in FormShow, so at this moment the code is merely remembered;
        // FormShow reads it back and selects the matching item.
        lista->SelecionaEmpresa(empresa);
        // Without a bill the period starts at no date, so nothing is listed.
        lista->dtInicial->SetDate(inicio.isValid() ? inicio : lista->dtInicial->minimumDate());
        lista->dtFinal->SetDate(DataHoraServidor().date());
        // The romaneio's bills are wanted in whatever state they are, so all three are ticked,
        // while a plain opening starts with the pending ones.
        for (TCheckBox *c : {lista->cbPendentes, lista->cbImpressos, lista->cbCancelados})
            c->SetChecked(true);
    }
    lista->ShowModal();
    // Cleared after the modal loop ends and before the list is destroyed at the end of the
    // function, so the global does not point to a form being torn down.
    F_Fretes_CTRC = nullptr;
}
