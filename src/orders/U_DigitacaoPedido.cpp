/*
 * Runs the sales order entry screen: a list of orders on the base grid form, with their items,
 * companies, observations and parameters in queries of their own. The constructor sets up the
 * queries and hooks, and FormCreate then opens the lookups, selects the company and reads its
 * parameters, which the later checks use. Opening the list loads the items of its orders;
 * inserting numbers the order and fills its defaults; posting leads to the delivery date check,
 * unless the post was just a tick on the screen. Other methods reserve invoice numbers, consult a
 * client's registration at SEFAZ, warn of pending orders and write the audit log. Most checks stop
 * the user's action through Abort.
 */
#include "orders/U_DigitacaoPedido.h"
#include "db/Field.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "edoc/U_SEFAZ.h"
#include "module/U_NOVRA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedido_SQL.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <QRegularExpression>

TF_DigitacaoPedido *F_DigitacaoPedido = nullptr;
// Put back to 0 whenever an order is inserted.
double CodigoIndicePedido = 0;
bool vVisualizaPedido = false;

namespace {

TDataSource *novaFonte(QObject *owner, TDataSet *ds)
{
    auto *s = new TDataSource(owner);
    s->SetDataSet(ds);
    return s;
}

// Dates computed through the list's nested selections reach us as day numbers: these fields keep
// them dates.
const char *const kCamposData[] = {
    "DATA_EMISSAO", "DATA_CHEGADA", "DATA_APROVACAO", "DATA_ALTERACAO", "DATA_CANCELAMENTO", "DATA_FATURAMENTO",
    "HORA_CHEGADA", "DATA_AGENDAMENTO", "HORA_INICIAL", "HORA_FINAL", "DATA_IMPRESSAO_NOTA", "DATA_ENTREGA",
    "DATA_VENCIMENTO", "DATA_INCLUSAO_ROMANEIO", "DATA_EMBARQUE", "DATA_DESTINO", "DATA_CRIACAO", "DATA", "DATA_FINAL",
};

// A text the search box holds, as an integer, failing as a conversion does.
int inteiroDe(const QString &texto)
{
    // Surrounding spaces are ignored, so " 12 " gives 12, but an empty text or "1.5" raises the
    // conversion error. For a new order this means that a search by sales region has to hold a
    // whole number.
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(MensagemValorInvalido(texto, TFieldType::Integer));
    return v;
}

void aviso(const QString &texto) { MessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING); }

}  // namespace

// Spaces around the name are not held against it, so a caller has to trim the name before using
// it, as MainTableAfterInsert does.
bool NomeSequenciaValido(const QString &nome) { return IdentificadorSQL(nome.trimmed()); }

// Sets up and connects the queries without opening them; that waits for FormCreate.
TF_DigitacaoPedido::TF_DigitacaoPedido(QWidget *owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedido"));
    SetCaption(QStringLiteral("Digitação Pedido Venda"));
    B_Exclui->hide();
    Exclui1->setVisible(false);
    B_Pesquisa_Principal->SetCaption(QStringLiteral("Est&oque"));

    MainTable->SQL.SetText(digitacao_pedido_sql::principal());
    for (const char *c : kCamposData)
        MainTable->AddField(QString::fromLatin1(c), TFieldType::DateTime);
    UPD_MainTable->InsertSQL.SetText(digitacao_pedido_sql::insercao());
    UPD_MainTable->ModifySQL.SetText(digitacao_pedido_sql::alteracao());
    UPD_MainTable->DeleteSQL.SetText(digitacao_pedido_sql::exclusao());
    MainTable->AfterInsert = [this](TDataSet *ds) { MainTableAfterInsert(ds); };
    MainTable->BeforePost = [this](TDataSet *ds) { MainTableBeforePost(ds); };
    MainTable->BeforeDelete = [this](TDataSet *ds) { MainTableBeforeDelete(ds); };
    MainTable->BeforeEdit = [this](TDataSet *ds) { MainTableBeforeEdit(ds); };
    MainTable->OnNewRecord = [this](TDataSet *ds) { MainTableNewRecord(ds); };
    MainTable->AfterCancel = [this](TDataSet *ds) { MainTableAfterCancel(ds); };

    Q_ItemPedido = NovaQuery(this, QStringLiteral("Q_ItemPedido"), digitacao_pedido_sql::itens());
    // The types are given explicitly because the item list can be opened with no order bound, and
    // a null value carries no type of its own.
    Q_ItemPedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->DataType = TFieldType::Float;
    Q_ItemPedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->DataType = TFieldType::Float;
    DS_ItemPedido = novaFonte(this, Q_ItemPedido);
    Q_Empresa = NovaQuery(this, QStringLiteral("Q_Empresa"), digitacao_pedido_sql::empresas());
    // The same handler serves opening and scrolling, so the company's setting is read for the
    // first row too.
    Q_Empresa->AfterOpen = [this](TDataSet *ds) { Q_EmpresaAfterScroll(ds); };
    Q_Empresa->AfterScroll = [this](TDataSet *ds) { Q_EmpresaAfterScroll(ds); };
    DS_Empresa = novaFonte(this, Q_Empresa);
    Q_Observacoes = NovaQuery(this, QStringLiteral("Q_Observacoes"), digitacao_pedido_sql::observacoes());
    // Edits stay in the cache and are written through the update object, which has a modify
    // statement and no insert or delete.
    Q_Observacoes->SetCachedUpdates(true);
    UPD_Observacoes = new TUpdateSQL(this);
    UPD_Observacoes->ModifySQL.SetText(digitacao_pedido_sql::gravaObservacoes());
    Q_Observacoes->SetUpdateObject(UPD_Observacoes);
    // Each post of the observations is written at once.
    Q_Observacoes->AfterPost = [](TDataSet *ds) { ds->ApplyUpdates(); };
    DS_Observacoes = novaFonte(this, Q_Observacoes);
    Q_Funcionario = NovaQuery(this, QStringLiteral("Q_Funcionario"), digitacao_pedido_sql::funcionario());
    Q_Parametros = NovaQuery(this, QStringLiteral("Q_Parametros"), digitacao_pedido_sql::parametros());
    Q_VerificaPermissao = NovaQuery(this, QStringLiteral("Q_VerificaPermissao"), digitacao_pedido_sql::verificaPermissao());

    // Comes last, when the queries and data sources exist and controls can be attached to them.
    MontaTela();
}

TF_DigitacaoPedido::~TF_DigitacaoPedido()
{
    // FormDestroy may already have run by now; it clears m_sefaz after deleting it, so the second
    // run finds nothing left to delete.
    FormDestroy();
    if (F_DigitacaoPedido == this)
        F_DigitacaoPedido = nullptr;
}

void TF_DigitacaoPedido::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    // Keeps the item statement as first written, because CarregaItensPedidos replaces parts of it
    // at each load and has to start from the untouched text.
    SqlItemPedido = Q_ItemPedido->SQL.Text();
    Q_Empresa->Open();
    ComboEmpresa->reloadList();
    // The company has to be selected before AbreParametros below, which reads it from this combo.
    ComboEmpresa->SetKeyValue(EmpresaAtual());
    MainTableOriginal = MainTable->SQL.Text();
    // The global F_SEFAZ points to this screen's own instance while the screen lives; the earlier
    // one is remembered so that FormDestroy can put it back.
    m_sefazAnterior = F_SEFAZ;
    m_sefaz = CreateForm<TF_SEFAZ>(this);
    F_SEFAZ = m_sefaz;
    validarGravacaoPedido = true;
    Q_VerificaPermissao->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
    Q_VerificaPermissao->Open();
    btnCancela->setEnabled(Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1);
    AbreParametros();
    vFiltro_digitacao_pedido = Q_Parametros->FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->AsString();
    // A missing setting converts to 0 and hides the button.
    vGerarRomaneioPedido = ValorConfiguracao(QStringLiteral("gerar_romaneio_pedido")).toInt();
    btnGerarRomaneio->setVisible(vGerarRomaneioPedido != 0);
}

void TF_DigitacaoPedido::FormDestroy()
{
    MainTable->Close();
    if (m_sefaz) {
        // The global is put back only if it still points to this screen's instance; if another
        // screen has replaced it since, that one stays. This has to come before the delete, or
        // F_SEFAZ would point to a deleted object.
        if (F_SEFAZ == m_sefaz)
            F_SEFAZ = m_sefazAnterior.data();
        delete m_sefaz;
        m_sefaz = nullptr;
    }
}

// With no company chosen in the combo, the current company stands in.
double TF_DigitacaoPedido::EmpresaSelecionada() const
{
    const QVariant v = ComboEmpresa->KeyValue();
    return v.isNull() ? EmpresaAtual().toDouble() : v.toDouble();
}

// Closes first so that the row is read again for the company now selected. The methods that need
// parameters call this only when the query is closed, and otherwise use the row already loaded.
void TF_DigitacaoPedido::AbreParametros()
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaSelecionada());
    Q_Parametros->Open();
}

// Gives the search text when the search is by sales team and "0" otherwise. The text can also be
// empty, so a caller has to treat both as no team.
QString TF_DigitacaoPedido::EqpVenda() const
{
    return ComboCampo->Text() == QLatin1String("Equipe de Venda") ? Word_Search->Text().trimmed() : QStringLiteral("0");
}

QString TF_DigitacaoPedido::RegVenda() const
{
    // The label has an accented letter, so it is compared as a QStringLiteral; QLatin1String would
    // misread the UTF-8 bytes and not match.
    return ComboCampo->Text() == QStringLiteral("Região de Venda") ? Word_Search->Text().trimmed() : QStringLiteral("0");
}

void TF_DigitacaoPedido::Q_EmpresaAfterScroll(TDataSet *ds)
{
    // With the query closed or empty, the last value read stays in force.
    if (ds->Active() && !ds->IsEmpty())
        ProcessoSimplificadoExpedicaoManual = ds->FieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->AsInteger();
}

// Prepares a new order: draws its number, fills the defaults from the company, the search box and
// the server's clock, and ends with the two warnings. An exception on the way, such as a refused
// sequence name, leaves the remaining fields unfilled.
void TF_DigitacaoPedido::MainTableAfterInsert(TDataSet *ds)
{
    CodigoIndicePedido = 0;
    Log.clear();
    vExibirQtdeNegociadaMixProduto = 0;
    vQtdeNegociadaPorItem = 0;

    const double empresa = EmpresaSelecionada();
    // A company can have a sequence of its own in SQ_PEDIDO; a null there selects the common
    // sequence.
    const QVariant configurada =
        BuscaValor(QStringLiteral("NOVRA_VEN.PARAMETROS"), QStringLiteral("SQ_PEDIDO"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    const QString sequencia = configurada.isNull() ? QStringLiteral("Novra_Ven.SQ_Pedido") : configurada.toString().trimmed();
    // The configured name becomes SQL text: only a plain name gets that far.
    if (!NomeSequenciaValido(sequencia))
        throw Exception(QStringLiteral("Sequence ") + sequencia + QStringLiteral(" não existe!"));
    // Drawn now and not at the post, since the occurrence row further down already needs it. The
    // same value goes into the key and, as text, into the order number.
    const double numero = ProximoSequencial(sequencia);
    auto campo = [ds](const char *nome) { return ds->FieldByName(QString::fromLatin1(nome)); };
    campo("SEQUENCIAL_PEDIDO")->SetAsFloat(numero);
    campo("NUMERO_PEDIDO")->SetAsString(TextoDoValor(numero));
    campo("CODIGO_EMPRESA")->SetAsFloat(empresa);
    campo("USUARIO_DIGITACAO")->SetAsString(UsuarioBanco());
    campo("SEQUENCIAL_REGIAO_VENDA")->SetAsInteger(inteiroDe(RegVenda()));

    // The team is taken over only when the company's parameter is 'E' and the list is being
    // searched by team; the two texts that mean no team are then left out.
    if (vFiltro_digitacao_pedido == QLatin1String("E") && ComboCampo->Text() == QLatin1String("Equipe de Venda")) {
        const QString equipe = EqpVenda();
        if (!equipe.isEmpty() && equipe != QLatin1String("0")) {
            campo("CODIGO_EQUIPE_VENDA")->SetAsString(equipe);
            campo("ID_EQUIPE_VENDA")->SetValue(BuscaValor(QStringLiteral("NOVRA_VEN.EQUIPE_VENDA"), QStringLiteral("ID_EQUIPE_VENDA"),
                                                          QStringLiteral("CODIGO_EQUIPE_VENDA"), QString(), equipe));
            campo("DESCRICAO_EQUIPE_VENDA")->SetAsString(lbEquipeVendas->Caption());
        }
    }

    // The server's clock is used, so a wrong date on the workstation does not reach the order.
    const QDateTime agora = DataHoraServidor();
    const QDate hoje = agora.date();
    campo("MERCADO")->SetAsString(QStringLiteral("I"));
    campo("SITUACAO")->SetAsString(QStringLiteral("A"));
    campo("DATA_CHEGADA")->SetAsDate(hoje);
    campo("CRIACAO")->SetAsString(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // The issue date is the later of the screen's date and today: on the 12th, a screen date of
    // the 10th gives the 12th and one of the 15th gives the 15th.
    campo("DATA_EMISSAO")->SetAsDate(Data->Date() > hoje ? Data->Date() : hoje);
    campo("PERCENTUAL_FATURAMENTO")->SetAsString(QStringLiteral("0"));
    campo("PERCENTUAL_RECEBIMENTO")->SetAsString(QStringLiteral("0"));
    campo("ORDEM_CARREGAMENTO")->SetAsInteger(0);
    campo("REGIAO_VENDA")->SetAsString(lbRegiaoVenda->Caption());
    campo("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    for (const char *zero : {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA", "VALOR_FRETE",
                             "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
        campo(zero)->SetAsInteger(0);
    campo("SITUACAO_PED")->SetAsString(QStringLiteral("Incompleto"));
    // Locate moves the company query to the order's company. If that company is not found, the
    // freight mode is left unset.
    if (Q_Empresa->Active() && Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), empresa, 0))
        campo("CODIGO_MODALIDADE_FRETE")->SetValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value());
    campo("DESCRICAO_CARTAO_SITUACAO")->SetAsString(QStringLiteral("Aguardando geração do link."));

    // The client is filled in only when the screen was opened with origin 'BO' and a client code
    // above 0; the origin mark below depends on 'BO' alone.
    if (origem == QLatin1String("BO") && CODIGO_CLIENTE_REFATURAMENTO > 0)
        campo("CODIGO_ENTIDADE_CLIENTE")->SetAsFloat(CODIGO_CLIENTE_REFATURAMENTO);
    MarcaOrigemRefaturamento(ds);

    // With numbering control on, an occurrence row with status 0 is inserted right here, before
    // the order itself has been posted.
    if (v_controla_numeracao_pedido == 1) {
        auto q = NovaConsulta(QStringLiteral(
            "INSERT /*PRG# 0263*/ INTO NOVRA_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, DATA_ULT_ALTERACAO,\n"
            "  STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, STATUS_FATURAMENTO, DATA_PEDIDO)\n"
            "VALUES (:ID, :SEQUENCIAL_PEDIDO, :CODIGO_EMPRESA, SYSDATE, 0, :USUARIO, 0, SYSDATE)"));
        q->ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("NOVRA_VEN.SQ_OCORRENCIA_PEDIDO")));
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(numero);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioBanco());
        q->ExecSQL();
    }
    // The warnings come last, once the record is filled, and do not stop the insertion.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

void TF_DigitacaoPedido::MarcaOrigemRefaturamento(TDataSet *ds)
{
    if (origem == QLatin1String("BO"))
        ds->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("R"));
}

void TF_DigitacaoPedido::MainTableAfterPost(TDataSet *ds)
{
    // The destructor lowers vSelecao on every way out, including the exception that Abort raises
    // in the date check. Left raised, the flag would make the next real post be treated as a mere
    // tick.
    struct Limpa {
        bool &flag;
        ~Limpa() { flag = false; }
    } limpa{vSelecao};
    // A tick of "Imprime" is the screen's own: no order is written for it.
    if (vSelecao) {
        // Marks the cached change as done without sending it to the database.
        ds->CommitUpdates();
        return;
    }
    TF_EntryGrid5::MainTableAfterPost(ds);
    validaDataEntrega();
}

// Moves ahead one day at a time and lets the database shift each date. If it moves weekends to
// Monday, two days from a Friday give Monday and then Tuesday; adding both days at once would
// reach Sunday and give Monday. With zero or fewer days the date comes back unchanged. Each step
// costs one query.
QDate TF_DigitacaoPedido::SomaDiasUteis(const QDate &data, int dias, double empresa)
{
    QDate d = data;
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 0263*/ NOVRA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DATA) DATA FROM DUAL"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    for (int i = 0; i < dias; ++i) {
        q->Close();
        q->ParamByName(QStringLiteral("DATA"))->SetAsDate(d.addDays(1));
        q->Open();
        // The function's result can arrive as a day number or as a date, and both are turned into
        // a plain date.
        const QVariant v = q->Fields(0)->Value();
        d = v.typeId() == QMetaType::Double ? sys::daysToDateTime(v.toDouble()).date() : q->Fields(0)->AsDateTime().date();
    }
    return d;
}

// Works on the open order detail and does nothing without one. With CheckBox1 unticked it just
// sets the focus; with it ticked it compares the delivery date with the company's limit and aborts
// when the date is out of range.
void TF_DigitacaoPedido::validaDataEntrega()
{
    TF_DigitacaoPedidoDetalhe *detalhe = F_DigitacaoPedidoDetalhe;
    if (!detalhe)
        return;
    if (!detalhe->CheckBox1->isChecked()) {
        // The focus goes to the first of these controls that is enabled and visible, so their
        // order here is the order of preference.
        for (QWidget *w : {static_cast<QWidget *>(detalhe->DBEdit1), static_cast<QWidget *>(detalhe->dbEquipeVenda),
                           static_cast<QWidget *>(detalhe->pnlAgenteCliente), static_cast<QWidget *>(detalhe->PageControl1)})
            if (w->isEnabled() && w->isVisibleTo(detalhe)) {
                w->setFocus();
                break;
            }
        return;
    }
    if (!Q_Parametros->Active())
        AbreParametros();
    const int dias = Q_Parametros->FieldByName(QStringLiteral("DIAS_MAXIMO_ENTREGA"))->AsInteger();
    const bool uteis = Q_Parametros->FieldByName(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"))->AsString() == QLatin1String("U");
    const QDate emissao = MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    TField *fEntrega = MainTable->FieldByName(QStringLiteral("DATA_ENTREGA"));
    // An empty delivery date counts as the earliest date, as the original read it.
    const QDate entrega = fEntrega->IsNull() ? QDate(1899, 12, 30) : fEntrega->AsDateTime().date();
    // Working days are counted by SomaDiasUteis for the order's own company, calendar days by
    // plain addition.
    const QDate limite =
        uteis ? SomaDiasUteis(emissao, dias, MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()) : emissao.addDays(dias);
    detalhe->DBEdit5->setEnabled(false);
    SetColor(detalhe->DBEdit5, clr::clBtnFace);
    detalhe->b_tabela_preco->setEnabled(false);
    // Both ends are allowed: issued on 10 March with a limit of 5 calendar days, deliveries from
    // 10 to 15 March pass, while 9 and 16 March are refused. An empty date, read as 1899, falls
    // before the issue date and is refused too.
    if (entrega > limite || emissao > entrega) {
        MessageBox(QStringLiteral("Data de Entrega ultrapassou o limite permitido de ") + QString::number(dias) + QStringLiteral(" dias") +
                       (uteis ? QStringLiteral(" úteis") : QString()) +
                       QStringLiteral("! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
}

// Takes away the invoice number reservation made by geraRegistroNumeroReservado, which would
// otherwise outlive its order.
void TF_DigitacaoPedido::MainTableBeforeDelete(TDataSet *ds)
{
    auto q = NovaConsulta(QStringLiteral("DELETE /*PRG# 0263*/ FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(ds->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    q->ExecSQL();
}

// A normal edit starts with the flag down, so its post is treated as a real one. Code that raises
// vSelecao for a tick has to do so after the edit has begun.
void TF_DigitacaoPedido::MainTableBeforeEdit(TDataSet *) { vSelecao = false; }

void TF_DigitacaoPedido::MainTableNewRecord(TDataSet *)
{
    if (F_DigitacaoPedidoDetalhe)
        F_DigitacaoPedidoDetalhe->DBEdit1->setEnabled(true);
}

void TF_DigitacaoPedido::MainTableAfterCancel(TDataSet *)
{
    // Drops the observation edits still in the cache; those already posted were written at once by
    // AfterPost and are not undone here.
    if (Q_Observacoes->Active())
        Q_Observacoes->CancelUpdates();
}

void TF_DigitacaoPedido::MainTableAfterOpen(TDataSet *ds)
{
    TF_EntryGrid5::MainTableAfterOpen(ds);
    CarregaItensPedidos();
}

void TF_DigitacaoPedido::CarregaItensPedidos()
{
    Q_ItemPedido->Close();
    if (MainTable->IsEmpty())
        return;
    // The keys are read row by row without moving the list (each move would run its scroll events).
    QVariantList pedidos;
    const int chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Index();
    for (int r = 0; r < MainTable->rowCount(); ++r)
        pedidos << MainTable->rowValue(r, chave).toDouble();
    MainTable->First();
    // Key 2 is cleared before it is filled, or the orders of the previous load would bring their
    // items along.
    LimpaClausulaIn(2);
    InsereClausulaIn(2, pedidos);
    // The earlier load replaced the very texts searched for below, so the kept statement goes back
    // in first and the parameter types are set again.
    Q_ItemPedido->SQL.SetText(SqlItemPedido);
    Q_ItemPedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->DataType = TFieldType::Float;
    Q_ItemPedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->DataType = TFieldType::Float;
    // With no order bound, NVL compares the column with itself and the condition holds for each
    // item, which leaves the choice to key 2. With order 50 bound, only its items would remain.
    SubstituiTextoSQL(Q_ItemPedido, QStringLiteral("IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                      QStringLiteral("IT.SEQUENCIAL_PEDIDO = NVL(:SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_PEDIDO)"));
    SubstituiTextoSQL(Q_ItemPedido, QStringLiteral("/*FILTRO*/"),
                      QStringLiteral(" AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 2) "));
    // The company is that of the first listed order, where First() left the list.
    Q_ItemPedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    Q_ItemPedido->Open();
}

// Makes the stored reservation match the order's reserved invoice number. The order's old row is
// deleted first, so changing the number replaces the reservation and clearing it, or setting it to
// 0, just removes it.
void TF_DigitacaoPedido::geraRegistroNumeroReservado()
{
    const double pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    auto apaga = NovaConsulta(QStringLiteral("DELETE /*PRG# 0263*/ FROM NOVRA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    apaga->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    apaga->ExecSQL();
    TField *numero = MainTable->FieldByName(QStringLiteral("NUMERO_RESERVADO_NOTA"));
    if (numero->IsNull() || numero->AsFloat() == 0)
        return;
    const QString serie = MainTable->FieldByName(QStringLiteral("SERIE_RESERVADO_NOTA"))->AsString();
    // Looks for the same series and number held by something other than this order. NVL counts a
    // row without an order as order 0, so such a row also blocks the number.
    auto outro = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 0263*/ MOTIVO FROM NOVRA_MAT.INUTILIZACAO_NFE\n"
        " WHERE SERIE = :SERIE AND NUMERO_INICIAL = :NUMERO AND NVL(SEQUENCIAL_PEDIDO, 0) <> :SEQUENCIAL_PEDIDO"));
    outro->ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
    outro->ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(numero->AsFloat());
    outro->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    outro->Open();
    if (!outro->IsEmpty()) {
        aviso(QStringLiteral("Numeração de Nota Fiscal Reservada não permitida! ") + outro->Fields(0)->AsString() + QStringLiteral("! Verifique!"));
        Abort();
    }
    // The number is bound as both start and end, so the row covers exactly one invoice number.
    auto insere = NovaConsulta(QStringLiteral(
        "INSERT /*PRG# 0263*/ INTO NOVRA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO,\n"
        "  USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO)\n"
        "VALUES (:ID, :SERIE, :NUMERO, :NUMERO, :MOTIVO, USER, SYSDATE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO)"));
    insere->ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("novra_mat.sq_inutilizacao_nfe")));
    insere->ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
    insere->ParamByName(QStringLiteral("NUMERO"))->SetAsFloat(numero->AsFloat());
    insere->ParamByName(QStringLiteral("MOTIVO"))->SetAsString(QStringLiteral("Numeração Reservada para o Pedido ") + TextoDoValor(pedido));
    insere->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    insere->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    insere->ExecSQL();
}

// Answers 'H' for a client that may go on, 'B' for one just blocked and 'N' when the consultation
// gave no usable answer. A client whose type is not 'J' gets 'H' without being consulted.
QString TF_DigitacaoPedido::ConsultaSituacaoSefazCliente(double codigoCliente, double codigoEmpresa)
{
    auto cliente = NovaConsulta(QStringLiteral("SELECT /*PRG# 0263*/ CGC, UF, TIPO_PESSOA FROM NOVRA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(codigoCliente);
    cliente->Open();
    if (cliente->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("J"))
        return QStringLiteral("H");
    const QString cgc = cliente->FieldByName(QStringLiteral("CGC"))->AsString();
    try {
        if (!F_SEFAZ)
            return QStringLiteral("N");
        // Results 0 and -1 with an answer count as 'H', 1 as 'B', and other results fall through
        // to 'N' at the end.
        const int resultado = F_SEFAZ->ConsultaCNPJ(codigoEmpresa, cgc, cliente->FieldByName(QStringLiteral("UF"))->AsString());
        const QString xml = F_SEFAZ->XMLCadastro.XML;
        // -1 is also what a request that brought no answer at all gives: that client was not consulted.
        if (resultado == -1 && F_SEFAZ->XMLCadastro.SituacaoRetorno.isEmpty())
            return QStringLiteral("N");
        if (resultado == 0 || resultado == -1) {
            GravaOcorrenciaConsultaSefaz(codigoCliente, cgc, xml);
            return QStringLiteral("H");
        }
        if (resultado == 1) {
            // The answer is recorded before the client is blocked, so the reason for the block is
            // on file first.
            GravaOcorrenciaConsultaSefaz(codigoCliente, cgc, xml);
            TF_SEFAZ::BloqueiaClienteInativo(codigoCliente, QStringLiteral("/*PRG# 0263*/"));
            return QStringLiteral("B");
        }
    } catch (const EAbort &) {
        // An abort goes on to the caller, while other errors, in the request or in the writes
        // after it, end in 'N'.
        throw;
    } catch (const std::exception &) {
    }
    return QStringLiteral("N");
}

void TF_DigitacaoPedido::GravaOcorrenciaConsultaSefaz(double codigoCliente, const QString &cgc, const QString &xml)
{
    auto q = NovaConsulta(QStringLiteral(
        "INSERT /*PRG# 0263*/ INTO NOVRA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA,\n"
        "  TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO)\n"
        "VALUES (NOVRA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, 'Z', 0, 'Consulta Automática Sefaz', SYSDATE, USER,\n"
        "  :NOME_ARQUIVO, :ARQUIVO)"));
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(codigoCliente);
    // The file name is the CGC followed by the workstation's day, month and year, so on 5 March it
    // continues with 0503 and the year. Two consultations on one day give two rows with the same
    // file name.
    q->ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(cgc + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml"));
    q->ParamByName(QStringLiteral("ARQUIVO"))->SetAsString(xml);
    q->ExecSQL();
}

namespace {

// The connected user's agent's open orders of the company without a load list, with the extra
// condition given.
std::unique_ptr<TQuery> pedidosDoAgente(double empresa, const QString &condicao)
{
    // DIAS is the number of days left: a delivery on 10 March with 5 days of grace gives 3 on 12
    // March, and a negative number once the term has passed. The agent's exception comes before
    // the company's parameter, and with neither the grace is 0. The condition is pasted in as SQL,
    // so it has to be fixed text, as in both callers. A user not linked to an agent gets no rows.
    auto q = NovaConsulta(QStringLiteral(
                              "SELECT /*PRG# 0263*/ TRUNC(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO) + NVL(NVL(EX.DIAS_CANCELAMENTO,"
                              " PAR.DIAS_CANCELAMENTO_PEDIDO), 0) - TRUNC(SYSDATE)) DIAS\n"
                              "  FROM NOVRA_VEN.PEDIDO P\n"
                              "  JOIN NOVRA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                              "  JOIN NOVRA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = USER\n"
                              "  LEFT JOIN NOVRA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX ON EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                              "       AND EX.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                              "  LEFT JOIN NOVRA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                              " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL\n"
                              "   AND ") +
                          condicao + QStringLiteral("\n ORDER BY P.SEQUENCIAL_PEDIDO"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    q->Open();
    return q;
}

}  // namespace

void TF_DigitacaoPedido::verificaPedidoPedentes()
{
    if (!Q_Parametros->Active())
        AbreParametros();
    if (Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE"))->AsInteger() != 1)
        return;
    // Only orders issued before today count, so today's entries raise no warning.
    auto q = pedidosDoAgente(EmpresaSelecionada(), QStringLiteral("TRUNC(P.DATA_EMISSAO) < TRUNC(SYSDATE)"));
    if (q->IsEmpty())
        return;
    QString texto = QStringLiteral("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    if (Q_Parametros->FieldByName(QStringLiteral("CANCELAR_AUT_PEDIDOS"))->AsInteger() == 1) {
        // The days are those of the first row, the order with the lowest key; a term already
        // passed, such as -2, is shown as 0.
        const int dias = std::max(0, q->Fields(0)->AsInteger());
        texto += QStringLiteral(" Não havendo atualizações o pedido será cancelado em ") + QString::number(dias) + QStringLiteral(" dias!");
    }
    aviso(texto);
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura()
{
    if (!Q_Parametros->Active())
        AbreParametros();
    if (Q_Parametros->FieldByName(QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"))->AsInteger() != 1)
        return;
    // Unlike the pending check, this one goes by the creation date and asks for a delivery after
    // today.
    auto q = pedidosDoAgente(EmpresaSelecionada(),
                             QStringLiteral("TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE) AND TRUNC(P.DATA_ENTREGA) > TRUNC(SYSDATE)"));
    if (!q->IsEmpty())
        aviso(QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos para evitar futuros problemas!"));
}

// Hands the collected text to the audit log and empties it for the next action. A return before
// the try block leaves the text as it was.
void TF_DigitacaoPedido::Registra_Log_Novra(QString &log, const QString &action, const QString &form)
{
    const QVariant ativa = ValorConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;
    try {
        if (InsereLogNovra(form, action, log)) {
            TDatabase *db = MainTable->database();
            // The commit ends the transaction open on the list's connection, including other work
            // pending in it, so the call belongs after that work is complete.
            if (db && db->InTransaction())
                db->Commit();
        }
    } catch (const std::exception &) {
    }
    // Cleared even when the write failed, since errors are swallowed above and the user's action
    // goes on without a log entry.
    log.clear();
}
