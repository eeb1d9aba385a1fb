/*
 * Checks, stores, loads and edits the freight payments of a load, each with its components and,
 * when paid by term, its instalments. TPagamentoFrete holds the data and the rules, and its Grava
 * writes the payment and both lists in one transaction. The payment dialog works on its own copy
 * of that object; two smaller dialogs each hand back one component or instalment, which the caller
 * takes over only when gravado is set. Until the payment dialog is saved, changes to the lists
 * exist in memory only. The load form opens the dialogs and rereads its list afterwards.
 */
#include "billing/U_Romaneio_PagamentoFrete.h"

#include "billing/U_Romaneio_SQL.h"
#include "db/Query.h"
#include "module/U_NOVRA.h"

#include <cmath>

namespace {

// Null and blank text both count as not given. A number 0 is not empty, so rules about amounts
// above zero need a test of their own.
bool vazio(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

}  // namespace

// Returns the first message that applies, or an empty string when the record passes. Payment goes
// either to a bank account or to a CNPJ. Without a CNPJ, a bank or a branch is needed, and both
// when there is no PIX key: bank 1 without a branch passes only with a key. With a CNPJ the PIX
// key is required, and bank and branch may not both be filled in.
QString TPagamentoFrete::VerificaRegistro() const
{
    const bool semCnpj = cnpj.trimmed().isEmpty();
    if (vazio(responsavel))
        return QStringLiteral("É necessário informar o Responsável Pagamento. Por favor, verifique!");
    if (vazio(tipo))
        return QStringLiteral("É necessário informar o Tipo do Pagamento. Por favor, verifique!");
    if (vazio(valorTotal))
        return QStringLiteral("É necessário informar o Valor Total do Frete. Por favor, verifique!");
    if (vazio(banco) && agencia.trimmed().isEmpty() && semCnpj)
        return QStringLiteral("É necessário informar o CNPJ da IPEF. Por favor, verifique!");
    if (!vazio(banco) && !agencia.trimmed().isEmpty() && !semCnpj)
        return QStringLiteral(
            "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não forem informados. ");
    if (pix.trimmed().isEmpty()) {
        if (vazio(banco) && semCnpj)
            return QStringLiteral("É obrigatório informar o Código do Banco. Por favor, verifique!");
        if (agencia.trimmed().isEmpty() && semCnpj)
            return QStringLiteral("É obrigatório informar a Agência. Por favor, verifique!");
    }
    if (!semCnpj && pix.trimmed().isEmpty())
        return QStringLiteral("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".");
    if (!semCnpj && !CNPJValido(cnpj))
        return QStringLiteral("CNPJ Inválido. Por favor, verifique!");
    if (vazio(contrato))
        return QStringLiteral("É necessário informar o Valor Contrato. Por favor, verifique!");
    if (contrato.toDouble() <= 0)
        return QStringLiteral("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
    return QString();
}

// Ties the two lists to the contract value. The components must add up to it for any type of
// payment, the instalments plus the advance only for type 1: a contract of 1000.00 is met by an
// advance of 300.00 and two instalments of 350.00. An unreadable or null amount adds 0.
QString TPagamentoFrete::VerificaFechamento() const
{
    const double valorContrato = contrato.toDouble();
    double componentesTotal = 0, parcelasTotal = 0;
    for (const auto &c : componentes)
        componentesTotal += c.valor.toDouble();
    for (const auto &p : parcelas)
        parcelasTotal += p.valor.toDouble();
    // Within a cent, as the amounts are typed to the cent.
    const double tolerancia = 0.01 + 1e-9;
    // The 1e-9 on top of the cent lets a difference of one cent pass even when binary rounding
    // leaves it a hair above 0.01. Against 1000.00, a sum of 999.99 is accepted and 999.98 is not.
    if (std::fabs(componentesTotal - valorContrato) > tolerancia)
        return QStringLiteral("O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!");
    if (tipo.toInt() == 1 && !vazio(tipo)) {
        if (parcelas.empty())
            return QStringLiteral("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!");
        if (std::fabs(parcelasTotal + adiantamento - valorContrato) > tolerancia)
            return QStringLiteral(
                "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!");
    }
    return QString();
}

// Used by the component dialog and again by Grava. Type "99" is the one that needs a description,
// and also the one whose description is stored.
QString TPagamentoFrete::VerificaComponente(const TComponentePagamentoFrete &c)
{
    if (c.tipo.trimmed().isEmpty())
        return QStringLiteral("É necessário informar o Tipo do Componente. Por favor, verifique!");
    if (vazio(c.valor))
        return QStringLiteral("É necessário informar o Valor do Componente. Por favor, verifique!");
    if (c.tipo == QLatin1String("99") && c.descricao.trimmed().isEmpty())
        return QStringLiteral("É necessário informar a Descrição. Por favor, verifique!");
    return QString();
}

// The caller chooses what to compare with. Equal due dates are accepted: an instalment due on the
// 10th may follow another due on the 10th, but not one due on the 20th.
QString TPagamentoFrete::VerificaParcela(const TParcelaPagamentoFrete &p, const std::vector<TParcelaPagamentoFrete> &anteriores)
{
    if (!p.vencimento.isValid())
        return QStringLiteral("É necessário informar a Data de Vencimento. Por favor, verifique!");
    if (vazio(p.valor))
        return QStringLiteral("É necessário informar o Valor Parcela. Por favor, verifique!");
    if (p.valor.toDouble() <= 0)
        return QStringLiteral("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
    for (const auto &a : anteriores)
        if (a.vencimento > p.vencimento)
            return QStringLiteral("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
    return QString();
}

// Checks everything, then stores the payment with its lists. A broken rule comes back as a message
// with nothing written, an empty string means stored, and a database error leaves as an exception,
// so a caller has to deal with all three.
QString TPagamentoFrete::Grava()
{
    QString erro = VerificaRegistro();
    // The loops stop at the first message, so a later check cannot replace it. The totals are
    // checked last, when each line is known to hold a valid amount.
    for (size_t i = 0; erro.isEmpty() && i < componentes.size(); ++i)
        erro = VerificaComponente(componentes[i]);
    // Each instalment is compared with those before it in the list, so the list has to be in order
    // of due date, as ordena and Carrega leave it.
    for (size_t i = 0; erro.isEmpty() && i < parcelas.size(); ++i)
        erro = VerificaParcela(parcelas[i], std::vector<TParcelaPagamentoFrete>(parcelas.begin(), parcelas.begin() + long(i)));
    if (erro.isEmpty())
        erro = VerificaFechamento();
    if (!erro.isEmpty())
        return erro;
    // Never opened; it only gives access to the database on which the transaction is to run.
    auto pagamento = NovaConsulta(QStringLiteral("SELECT 1 FROM DUAL"));
    // The new id is taken inside the transaction. If the write fails it has to go back to 0,
    // otherwise the next attempt would take the UPDATE branch for a row that was never stored.
    const double idAntes = id;
    try {
        NumaTransacao(pagamento->database(), [&] {
            const bool novo = id == 0;
            if (novo)
                id = ProximoSequencial(QStringLiteral("NOVRA_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE"));
            // Both statements use the same bind names, so one block of assignments serves them; a
            // column added to one needs its bind in the other as well.
            auto q = NovaConsulta(
                novo ? QStringLiteral(
                           "INSERT INTO NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, ID_RESPONSAVEL_PAGAMENTO,\n"
                           "  TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, CNPJ_EPEF, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX, VALOR_CONTRATO,\n"
                           "  VALOR_ADIANTAMENTO, TRANSPORTE_ALTO_DESEMPENHO, PERMITE_ANTECIPAR_ADIANTAMENTO, ANTECIPACAO_PARCELA)\n"
                           "VALUES (:ID, :ROMANEIO, :RESPONSAVEL, :TIPO, :TOTAL, :CNPJ, :BANCO, :AGENCIA, :DIGITO, :PIX, NVL(:CONTRATO, 0),\n"
                           "  NVL(:ADIANTAMENTO, 0), NVL(:ALTO, 0), NVL(:ANTECIPA, 0), NVL(:ANTECIPACAO, '0'))")
                     : QStringLiteral(
                           "UPDATE NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE SET SEQUENCIAL_ROMANEIO = :ROMANEIO, ID_RESPONSAVEL_PAGAMENTO = :RESPONSAVEL,\n"
                           "  TIPO_PAGAMENTO = :TIPO, VALOR_TOTAL_FRETE = :TOTAL, CNPJ_EPEF = :CNPJ, CODIGO_BANCO = :BANCO, AGENCIA = :AGENCIA,\n"
                           "  DIGITO_AGENCIA = :DIGITO, CHAVE_PIX = :PIX, VALOR_CONTRATO = NVL(:CONTRATO, 0), VALOR_ADIANTAMENTO = NVL(:ADIANTAMENTO, 0),\n"
                           "  TRANSPORTE_ALTO_DESEMPENHO = NVL(:ALTO, 0), PERMITE_ANTECIPAR_ADIANTAMENTO = NVL(:ANTECIPA, 0),\n"
                           "  ANTECIPACAO_PARCELA = NVL(:ANTECIPACAO, '0')\n"
                           " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"));
            // Blank text is stored as null, other text without its outer blanks.
            auto texto = [](const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); };
            q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
            q->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
            q->ParamByName(QStringLiteral("RESPONSAVEL"))->SetValue(responsavel);
            q->ParamByName(QStringLiteral("TIPO"))->SetValue(tipo);
            q->ParamByName(QStringLiteral("TOTAL"))->SetValue(valorTotal);
            q->ParamByName(QStringLiteral("CNPJ"))->SetValue(texto(cnpj));
            q->ParamByName(QStringLiteral("BANCO"))->SetValue(banco);
            q->ParamByName(QStringLiteral("AGENCIA"))->SetValue(texto(agencia));
            q->ParamByName(QStringLiteral("DIGITO"))->SetValue(texto(digito));
            q->ParamByName(QStringLiteral("PIX"))->SetValue(texto(pix));
            q->ParamByName(QStringLiteral("CONTRATO"))->SetValue(contrato);
            q->ParamByName(QStringLiteral("ADIANTAMENTO"))->SetAsFloat(adiantamento);
            q->ParamByName(QStringLiteral("ALTO"))->SetAsInteger(altoDesempenho);
            q->ParamByName(QStringLiteral("ANTECIPA"))->SetAsInteger(permiteAnteciparAdiantamento);
            q->ParamByName(QStringLiteral("ANTECIPACAO"))->SetAsString(antecipacaoParcela);
            q->ExecSQL();
            // The lists are deleted and written again instead of being compared line by line, so
            // their rows get new ids at each save. For a new payment the deletes find nothing.
            for (const char *t : {"ROM_COMPONENTES_PAG_FRETE", "ROMANEIO_PAGAMENTO_PRAZO"}) {
                auto d = NovaConsulta(QStringLiteral("DELETE FROM NOVRA_FIS.%1 WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID").arg(QLatin1String(t)));
                d->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                d->ExecSQL();
            }
            auto c = NovaConsulta(QStringLiteral(
                "INSERT INTO NOVRA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, TIPO_COMPONENTE,\n"
                "  VALOR_COMPONENTE, DESCRICAO) VALUES (NOVRA_FIS.SQ_ROM_COMPONENTES_PAG_FRETE.NEXTVAL, :ID, :TIPO, :VALOR, :DESCRICAO)"));
            for (const auto &k : componentes) {
                c->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                c->ParamByName(QStringLiteral("TIPO"))->SetAsString(k.tipo);
                c->ParamByName(QStringLiteral("VALOR"))->SetValue(k.valor);
                // Cut to the 60 characters the dialog allows. A description left on another type
                // is dropped.
                c->ParamByName(QStringLiteral("DESCRICAO"))->SetValue(k.tipo == QLatin1String("99") ? QVariant(k.descricao.left(60)) : QVariant());
                c->ExecSQL();
            }
            auto p = NovaConsulta(QStringLiteral(
                "INSERT INTO NOVRA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO,\n"
                "  VALOR_PARCELA) VALUES (NOVRA_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO.NEXTVAL, :ID, :VENCIMENTO, :VALOR)"));
            // A sight payment keeps no instalments.
            for (const auto &k : tipo.toInt() == 1 ? parcelas : std::vector<TParcelaPagamentoFrete>()) {
                p->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
                // A valid date with an invalid time gives midnight, so the stored value carries
                // the day alone.
                p->ParamByName(QStringLiteral("VENCIMENTO"))->SetAsDateTime(QDateTime(k.vencimento, QTime()));
                p->ParamByName(QStringLiteral("VALOR"))->SetValue(k.valor);
                p->ExecSQL();
            }
        });
    } catch (...) {
        id = idAntes;
        throw;
    }
    return QString();
}

// Reads a payment with both lists. For an id that does not exist it returns a payment with its
// default values and without raising an error, and the id is copied only once the row has been
// found.
TPagamentoFrete TPagamentoFrete::Carrega(double id)
{
    TPagamentoFrete p;
    auto q = NovaConsulta(QStringLiteral("SELECT * FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    q->Open();
    if (q->IsEmpty())
        return p;
    auto f = [&](const char *c) { return q->FieldByName(QString::fromLatin1(c)); };
    p.id = id;
    p.romaneio = f("SEQUENCIAL_ROMANEIO")->AsFloat();
    p.responsavel = f("ID_RESPONSAVEL_PAGAMENTO")->Value();
    p.tipo = f("TIPO_PAGAMENTO")->Value();
    p.valorTotal = f("VALOR_TOTAL_FRETE")->Value();
    p.cnpj = f("CNPJ_EPEF")->AsString();
    p.banco = f("CODIGO_BANCO")->Value();
    p.agencia = f("AGENCIA")->AsString();
    p.digito = f("DIGITO_AGENCIA")->AsString();
    p.pix = f("CHAVE_PIX")->AsString();
    p.contrato = f("VALOR_CONTRATO")->Value();
    p.adiantamento = f("VALOR_ADIANTAMENTO")->AsFloat();
    p.altoDesempenho = f("TRANSPORTE_ALTO_DESEMPENHO")->AsInteger();
    p.permiteAnteciparAdiantamento = f("PERMITE_ANTECIPAR_ADIANTAMENTO")->AsInteger();
    p.antecipacaoParcela = f("ANTECIPACAO_PARCELA")->AsString();
    // Ordered by id, which Grava draws from a sequence as it walks the list, so the components
    // come back in the order in which they were saved. The fields are then read by position and
    // depend on the order of the columns here.
    auto c = NovaConsulta(QStringLiteral("SELECT TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO FROM NOVRA_FIS.ROM_COMPONENTES_PAG_FRETE\n"
                                         " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID ORDER BY ID_ROM_COMPONENTES_PAG_FRETE"));
    c->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    for (c->Open(); !c->Eof(); c->Next())
        p.componentes.push_back({c->Fields(0)->AsString(), c->Fields(1)->Value(), c->Fields(2)->AsString()});
    // Sorted by due date because Grava checks the instalments in list order; the id settles equal
    // dates.
    auto r = NovaConsulta(QStringLiteral("SELECT DATA_VENCIMENTO, VALOR_PARCELA FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_PRAZO\n"
                                         " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID ORDER BY DATA_VENCIMENTO, ID_ROMANEIO_PAGAMENTO_PRAZO"));
    r->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    for (r->Open(); !r->Eof(); r->Next())
        p.parcelas.push_back({r->Fields(0)->AsDateTime().date(), r->Fields(1)->Value()});
    return p;
}

// Deletes the payment and its lists together or not at all. The payment's own row goes last, after
// the rows that refer to it.
void TPagamentoFrete::Exclui(double id)
{
    auto base = NovaConsulta(QStringLiteral("SELECT 1 FROM DUAL"));
    NumaTransacao(base->database(), [&] {
        for (const char *t : {"ROM_COMPONENTES_PAG_FRETE", "ROMANEIO_PAGAMENTO_PRAZO", "ROMANEIO_PAGAMENTO_FRETE"}) {
            auto d = NovaConsulta(QStringLiteral("DELETE FROM NOVRA_FIS.%1 WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID").arg(QLatin1String(t)));
            d->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
            d->ExecSQL();
        }
    });
}

// ---- the payment page of the Transporte tab ----------------------------------------------------

#include "billing/U_Romaneio_Detalhe.h"
#include "db/DataSource.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Builds the page with its query, buttons and grid. The query only gets its text here and is
// opened by ReabrePagamentoFrete, so this has to run before that.
void TF_Faturamento_Detalhe_Romaneio::criaPagamentoFrete(QWidget *pagina)
{
    // The left joins keep a payment in the list even when its payer or its type has no matching
    // row; only the name is then blank.
    Q_PagamentoFrete = NovaQuery(
        this, QStringLiteral("Q_PagamentoFrete"),
        QStringLiteral("SELECT /*PRG#4407*/ P.*, E.FANTASIA, T.DESCRICAO DESCRICAO_TIPO_PAGAMENTO FROM NOVRA_FIS.ROMANEIO_PAGAMENTO_FRETE P\n"
                       "  LEFT JOIN NOVRA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_RESPONSAVEL_PAGAMENTO\n"
                       "  LEFT JOIN NOVRA_FIS.V_TIPO_PAGAMENTO_FRETE T ON T.CODIGO = P.TIPO_PAGAMENTO\n"
                       " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY P.ID_ROMANEIO_PAGAMENTO_FRETE"));
    auto *fonte = new TDataSource(this);
    fonte->SetDataSet(Q_PagamentoFrete);
    auto *l = new QVBoxLayout(pagina);
    auto *botoes = new QHBoxLayout;
    B_AddPagFrete = new TSpeedButton(pagina, QStringLiteral("Inclui"));
    B_AddPagFrete->setObjectName(QStringLiteral("B_AddPagFrete"));
    botoes->addWidget(B_AddPagFrete);
    B_ModPagFrete = new TSpeedButton(pagina, QStringLiteral("Altera"));
    B_ModPagFrete->setObjectName(QStringLiteral("B_ModPagFrete"));
    botoes->addWidget(B_ModPagFrete);
    B_ExcluiPagFrete = new TSpeedButton(pagina, QStringLiteral("Exclui"));
    B_ExcluiPagFrete->setObjectName(QStringLiteral("B_ExcluiPagFrete"));
    botoes->addWidget(B_ExcluiPagFrete);
    botoes->addStretch(1);
    l->addLayout(botoes);
    grdPagamentoFrete = new TDBGrid(pagina);
    grdPagamentoFrete->setObjectName(QStringLiteral("grdPagamentoFrete"));
    grdPagamentoFrete->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Responsável Pagamento"), 200);
    grdPagamentoFrete->AddColumn(QStringLiteral("DESCRICAO_TIPO_PAGAMENTO"), QStringLiteral("Tipo Pagamento"), 140);
    grdPagamentoFrete->AddColumn(QStringLiteral("VALOR_TOTAL_FRETE"), QStringLiteral("Valor Frete"), 110);
    grdPagamentoFrete->SetDataSource(fonte);
    grdPagamentoFrete->SetReadOnly(true);
    l->addWidget(grdPagamentoFrete, 1);
    B_ExcluiPagFrete->OnClick = [this](QObject *s) { B_ExcluiPagFreteClick(s); };
    B_AddPagFrete->OnClick = [this](QObject *s) { B_AddPagFreteClick(s); };
    B_ModPagFrete->OnClick = [this](QObject *s) { B_ModPagFreteClick(s); };
    // A double click reaches the handler even while the Altera button is disabled, which is why
    // the handlers test the button's state themselves.
    grdPagamentoFrete->OnDblClick = [this](QObject *s) { B_ModPagFreteClick(s); };
}

// Reads the payments of the current load again. Altera and Exclui are enabled only with at least
// one row, since both act on the current one.
void TF_Faturamento_Detalhe_Romaneio::ReabrePagamentoFrete()
{
    Q_PagamentoFrete->Close();
    Q_PagamentoFrete->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(SequencialRomaneio());
    Q_PagamentoFrete->Open();
    B_ExcluiPagFrete->setEnabled(!Q_PagamentoFrete->IsEmpty());
    B_ModPagFrete->setEnabled(!Q_PagamentoFrete->IsEmpty());
}

// Deletes the current payment after a confirmation, through Exclui so that its components and
// instalments go with it.
void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick(QObject *)
{
    if (!B_ExcluiPagFrete->isEnabled() || Q_PagamentoFrete->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TPagamentoFrete::Exclui(Q_PagamentoFrete->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsFloat());
    ReabrePagamentoFrete();
}

// ---- the payment dialogs ----------------------------------------------------------------------

#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "module/U_NOVRA_Controles.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <algorithm>

namespace {

// Reads a typed number, first by Brazilian rules and then in plain notation: "1.234,56" gives
// 1234.56, and "1.234" gives 1234 because the point separates thousands. Empty or unreadable text
// gives a null value and not 0, so the checks report it as missing.
QVariant numero(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        v = t.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// The counterpart of numero for amounts: 1234.5 becomes "1.234,50". Null gives empty text, which
// keeps "not given" apart from 0,00.
QString texto(const QVariant &v) { return v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }

// Cells cannot be typed in and one whole row is selected at a time, so changes go through the
// dialogs and currentRow() names the line to act on.
QTableWidget *tabela(QWidget *pai, const QStringList &colunas, const QString &nome)
{
    auto *t = new QTableWidget(0, int(colunas.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(colunas);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

TSpeedButton *botao(QWidget *pai, QLayout *l, const QString &nome, const QString &caption)
{
    auto *b = new TSpeedButton(pai, caption);
    b->setObjectName(nome);
    l->addWidget(b);
    return b;
}

// Also true for empty text, as none_of finds nothing to object to.
bool semDigitos(const QString &t) { return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }); }

// The date edit cannot be empty, so this day marks a missing due date; Vencimento() turns it back
// into an invalid QDate.
QDate kSemData() { return QDate(1900, 1, 1); }

// HabilitaCampo, also for the masked CNPJ edit, which it does not know.
void habilitaCnpj(TEdit *edit, bool editavel)
{
    if (!qobject_cast<TMaskEdit *>(edit)) {
        HabilitaCampo(edit, editavel);
        return;
    }
    edit->setReadOnly(!editavel);
    SetTabStop(edit, editavel);
    SetColor(edit, editavel ? clr::clWhite : clr::clMenu);
}

}  // namespace

// Hides the commands for a new record, since each of these dialogs edits the one record it was
// given.
TDialogoPagamentoFrete::TDialogoPagamentoFrete(QWidget *owner) : TF_DetailGrid5(owner)
{
    B_Novo->hide();
    Novo1->setVisible(false);
}

// Sets alterado when the user changes one of the controls. textEdited, activated and clicked are
// not emitted for changes made by code, so filling the form does not count. dateChanged is emitted
// for both, so a date must be set before this is called; in return, the Limpa and Hoje buttons
// count as changes without further code.
void TDialogoPagamentoFrete::Observa(const QList<QWidget *> &controles)
{
    for (QWidget *w : controles) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            connect(e, &QLineEdit::textEdited, this, [this] { alterado = true; });
        else if (auto *c = qobject_cast<QComboBox *>(w))
            connect(c, &QComboBox::activated, this, [this] { alterado = true; });
        else if (auto *k = qobject_cast<QCheckBox *>(w))
            connect(k, &QCheckBox::clicked, this, [this] { alterado = true; });
        else if (auto *d = qobject_cast<QDateTimeEdit *>(w))
            connect(d, &QDateTimeEdit::dateChanged, this, [this] { alterado = true; });
    }
}

// Shows the message and leaves through Abort(), so a caller does not continue after it. The Grava
// methods and BuscaNome rely on this and have no return of their own after the call.
void TDialogoPagamentoFrete::Recusa(const QString &mensagem)
{
    MessageBox(mensagem, Caption(), MB_OK | MB_ICONERROR);
    Abort();
}

// Asks about unsaved changes only if there are some and they were not stored. Yes runs Grava and
// closes according to what DispatchEvent reports, No closes without storing, and any other answer
// keeps the dialog open.
void TDialogoPagamentoFrete::FormCloseQuery(bool &canClose)
{
    TForm::FormCloseQuery(canClose);
    if (!canClose || gravado || !alterado)
        return;
    const int r = MessageBox(TextoAlteracao(), QStringLiteral("Confirmação"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (r == IDYES)
        canClose = DispatchEvent([this] { Grava(); });
    else if (r != IDNO)
        canClose = false;
}

// ---- component ---------------------------------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioCompPagFrete::TF_Faturamento_Detalhe_RomaneioCompPagFrete(QWidget *owner, const TComponentePagamentoFrete &c)
    : TDialogoPagamentoFrete(owner), componente(c)
{
    // The controls are filled from the component passed in. The member componente keeps that value
    // until Grava replaces it, so a cancelled dialog leaves nothing for the caller to undo.
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_RomaneioCompPagFrete"));
    SetCaption(QStringLiteral("Detalhes Componentes do Pagamento do Frete"));
    auto *form = new QFormLayout(Panel_Client);
    cmbTipo = new TComboBox(Panel_Client);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    auto tipos = NovaConsulta(QStringLiteral("SELECT CODIGO, CODIGO || ' - ' || DESCRICAO FROM NOVRA_FIS.V_TIPO_COMPONENTE_FRETE ORDER BY CODIGO"));
    // The blank entry with an empty code stands for "no type chosen", which VerificaComponente
    // refuses.
    cmbTipo->addItem(QString(), QString());
    for (tipos->Open(); !tipos->Eof(); tipos->Next())
        cmbTipo->addItem(tipos->Fields(1)->AsString(), tipos->Fields(0)->AsString());
    // findData gives -1 for a code that is not in the list; the blank entry at 0 is then shown,
    // and a type has to be chosen before saving.
    cmbTipo->SetItemIndex(std::max(0, cmbTipo->findData(c.tipo)));
    form->addRow(QStringLiteral("Tipo"), cmbTipo);
    edtValorComponente = new TEdit(Panel_Client);
    edtValorComponente->setObjectName(QStringLiteral("edtValorComponente"));
    edtValorComponente->SetText(texto(c.valor));
    form->addRow(QStringLiteral("Valor Componente"), edtValorComponente);
    edtDescricao = new TEdit(Panel_Client);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(60);
    edtDescricao->SetText(c.descricao);
    form->addRow(QStringLiteral("Descrição"), edtDescricao);
    Observa({cmbTipo, edtValorComponente, edtDescricao});
    connect(cmbTipo, &QComboBox::activated, this, [this] { cmbTipoChange(); });
    FirstTabField = cmbTipo;
    resize(460, 200);
}

// The description is open only for type "99". Any other type clears it, so text typed earlier does
// not stay behind in a closed field.
void TF_Faturamento_Detalhe_RomaneioCompPagFrete::cmbTipoChange()
{
    const bool outros = cmbTipo->currentData().toString() == QLatin1String("99");
    if (!outros)
        edtDescricao->clear();
    HabilitaCampo(edtDescricao, outros);
}

// The type was selected by code, which does not emit activated, so its rule is applied once here.
void TF_Faturamento_Detalhe_RomaneioCompPagFrete::FormShow()
{
    TDialogoPagamentoFrete::FormShow();
    cmbTipoChange();
}

// Checks a local copy first, so that componente changes only when the entry is valid. The caller
// takes it over when gravado is true.
void TF_Faturamento_Detalhe_RomaneioCompPagFrete::Grava()
{
    TComponentePagamentoFrete c{cmbTipo->currentData().toString(), numero(edtValorComponente->Text()), edtDescricao->Text().trimmed()};
    const QString erro = TPagamentoFrete::VerificaComponente(c);
    if (!erro.isEmpty())
        Recusa(erro);
    componente = c;
    gravado = true;
}

// ---- instalment --------------------------------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(QWidget *owner, const TParcelaPagamentoFrete &p,
                                                                                         const std::vector<TParcelaPagamentoFrete> &outras)
    : TDialogoPagamentoFrete(owner), parcela(p), m_outras(outras), m_vencimentoAnterior(p.vencimento)
{
    // Besides the instalment itself, the dialog keeps the other instalments and the due date it
    // was opened with; both serve the order check in Grava.
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_RomaneioInfoPagPrazo"));
    SetCaption(QStringLiteral("Detalhes Informações do Pagamento a Prazo"));
    auto *form = new QFormLayout(Panel_Client);
    auto *linha = new QHBoxLayout;
    edtVencimento = new TcxDateEdit(Panel_Client);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    edtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtVencimento->setCalendarPopup(true);
    // The first day the edit holds stands for "no date" and shows blank.
    edtVencimento->setMinimumDate(kSemData());
    // The text is a blank and not empty, because Qt treats an empty special text as none and would
    // show the date itself.
    edtVencimento->setSpecialValueText(QStringLiteral(" "));
    // Set before Observa is called below, so that filling in the date does not mark the dialog as
    // changed.
    edtVencimento->SetDate(p.vencimento.isValid() ? p.vencimento : kSemData());
    linha->addWidget(edtVencimento, 1);
    btnLimpaVencimento = botao(Panel_Client, linha, QStringLiteral("btnLimpaVencimento"), QStringLiteral("Limpa"));
    btnHoje = botao(Panel_Client, linha, QStringLiteral("btnHoje"), QStringLiteral("Hoje"));
    form->addRow(QStringLiteral("Vencimento"), linha);
    edtValorParcela = new TEdit(Panel_Client);
    edtValorParcela->setObjectName(QStringLiteral("edtValorParcela"));
    edtValorParcela->SetText(texto(p.valor));
    form->addRow(QStringLiteral("Valor Parcela"), edtValorParcela);
    Observa({edtVencimento, edtValorParcela});
    btnLimpaVencimento->OnClick = [this](QObject *) { edtVencimento->SetDate(kSemData()); };
    btnHoje->OnClick = [this](QObject *) { edtVencimento->SetDate(QDate::currentDate()); };
    FirstTabField = edtVencimento;
    resize(420, 170);
}

// The marker day comes out as an invalid date, which VerificaParcela refuses as missing.
QDate TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::Vencimento() const
{
    return edtVencimento->Date() <= kSemData() ? QDate() : edtVencimento->Date();
}

void TF_Faturamento_Detalhe_RomaneioInfoPagPrazo::Grava()
{
    TParcelaPagamentoFrete p{Vencimento(), numero(edtValorParcela->Text())};
    // The order of the due dates is checked only when the date changed.
    const QString erro = TPagamentoFrete::VerificaParcela(
        p, p.vencimento.isValid() && p.vencimento == m_vencimentoAnterior ? std::vector<TParcelaPagamentoFrete>() : m_outras);
    if (!erro.isEmpty())
        Recusa(erro);
    parcela = p;
    gravado = true;
}

// ---- payment -----------------------------------------------------------------------------------

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(QWidget *owner, const TPagamentoFrete &p,
                                                                                           const QString &mascaraCnpj)
    : TDialogoPagamentoFrete(owner), pagamento(p)
{
    // pagamento is the dialog's own copy. The component and instalment lists are changed in it
    // directly, while the fields on screen reach it only when LeTela runs on saving.
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_RomaneioPagamentoFrete"));
    SetCaption(QStringLiteral("Detalhes Pagamento de Frete"));
    auto *l = new QVBoxLayout(Panel_Client);
    auto *form = new QFormLayout;
    l->addLayout(form);
    auto edita = [&](const QString &nome, const QString &valor, QWidget *pai = nullptr) {
        auto *e = new TEdit(pai ? pai : Panel_Client);
        e->setObjectName(nome);
        e->SetText(valor);
        return e;
    };
    // Builds one line with a code, its search button and the name found. The button and the label
    // are created here and handed back through the reference parameters to the members.
    auto codigoComBusca = [&](const QString &caption, TEdit *codigo, TSpeedButton *&busca, const QString &nomeBusca, TLabel *&nome,
                              const QString &nomeRotulo) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(codigo);
        busca = botao(Panel_Client, linha, nomeBusca, QStringLiteral("..."));
        nome = new TLabel(Panel_Client);
        nome->setObjectName(nomeRotulo);
        linha->addWidget(nome, 1);
        form->addRow(caption, linha);
    };
    edtResponsavel = edita(QStringLiteral("edtResponsavel"), p.responsavel.isNull() ? QString() : QString::number(p.responsavel.toLongLong()));
    codigoComBusca(QStringLiteral("Responsável Pagamento"), edtResponsavel, btnResponsavel, QStringLiteral("btnResponsavel"), lblResponsavel,
                   QStringLiteral("lblResponsavel"));
    cmbTipoPagamento = new TComboBox(Panel_Client);
    cmbTipoPagamento->setObjectName(QStringLiteral("cmbTipoPagamento"));
    // The blank entry carries null data, so that "no type" stays distinct from type 0.
    cmbTipoPagamento->addItem(QString(), QVariant());
    auto tipos = NovaConsulta(QStringLiteral("SELECT CODIGO, DESCRICAO FROM NOVRA_FIS.V_TIPO_PAGAMENTO_FRETE ORDER BY CODIGO"));
    for (tipos->Open(); !tipos->Eof(); tipos->Next())
        cmbTipoPagamento->addItem(tipos->Fields(1)->AsString(), tipos->Fields(0)->AsInteger());
    cmbTipoPagamento->SetItemIndex(p.tipo.isNull() ? 0 : std::max(0, cmbTipoPagamento->findData(p.tipo.toInt())));
    form->addRow(QStringLiteral("Tipo do Pagamento"), cmbTipoPagamento);
    cmbAntecipacao = new TComboBox(Panel_Client);
    cmbAntecipacao->setObjectName(QStringLiteral("cmbAntecipacao"));
    cmbAntecipacao->SetItems({QStringLiteral("Não permite antecipar "), QStringLiteral("Permite antecipar as parcelas"),
                              QStringLiteral("Permite antecipar as parcelas mediante confirmação")});
    // The stored text is the list index. Anything outside 0 to 2 goes to the nearer end, so "5"
    // shows the last entry and empty text the first.
    cmbAntecipacao->SetItemIndex(qBound(0, p.antecipacaoParcela.toInt(), 2));
    form->addRow(QStringLiteral("Antecipação Parcela"), cmbAntecipacao);
    edtValorContrato = edita(QStringLiteral("edtValorContrato"), texto(p.contrato));
    form->addRow(QStringLiteral("Valor Contrato"), edtValorContrato);
    auto *adiantamento = new QHBoxLayout;
    edtValorAdiantamento = edita(QStringLiteral("edtValorAdiantamento"), texto(p.adiantamento));
    adiantamento->addWidget(edtValorAdiantamento);
    chkPermiteAntecipar = new TCheckBox(Panel_Client, QStringLiteral("Permite antecipar o Adiantamento"));
    chkPermiteAntecipar->setObjectName(QStringLiteral("chkPermiteAntecipar"));
    chkPermiteAntecipar->SetChecked(p.permiteAnteciparAdiantamento == 1);
    adiantamento->addWidget(chkPermiteAntecipar, 1);
    form->addRow(QStringLiteral("Valor Adiantamento"), adiantamento);
    edtValorTotal = edita(QStringLiteral("edtValorTotal"), texto(p.valorTotal));
    form->addRow(QStringLiteral("Valor Total do Frete"), edtValorTotal);
    // With a mask the field is a TMaskEdit, without one a plain TEdit. The rest of the dialog uses
    // edtCNPJ for both, so its text has to be read through Cnpj(), which sorts out the mask's
    // separators.
    if (mascaraCnpj.trimmed().isEmpty()) {
        edtCNPJ = edita(QStringLiteral("edtCNPJ"), p.cnpj);
    } else {
        auto *m = new TMaskEdit(Panel_Client);
        m->setObjectName(QStringLiteral("edtCNPJ"));
        m->SetEditMask(mascaraCnpj);
        m->SetText(p.cnpj);
        edtCNPJ = m;
    }
    form->addRow(QStringLiteral("CNPJ da IPEF"), edtCNPJ);
    edtBanco = edita(QStringLiteral("edtBanco"), p.banco.isNull() ? QString() : QString::number(p.banco.toInt()));
    codigoComBusca(QStringLiteral("Banco"), edtBanco, btnBanco, QStringLiteral("btnBanco"), lblBanco, QStringLiteral("lblBanco"));
    auto *agencia = new QHBoxLayout;
    edtAgencia = edita(QStringLiteral("edtAgencia"), p.agencia);
    edtAgencia->setMaxLength(10);
    edtDigito = edita(QStringLiteral("edtDigito"), p.digito);
    edtDigito->setMaxLength(2);
    agencia->addWidget(edtAgencia, 1);
    agencia->addWidget(new TLabel(Panel_Client, QStringLiteral("Digito")));
    agencia->addWidget(edtDigito);
    form->addRow(QStringLiteral("Agencia"), agencia);
    edtChavePix = edita(QStringLiteral("edtChavePix"), p.pix);
    edtChavePix->setMaxLength(60);
    form->addRow(QStringLiteral("Chave PIX"), edtChavePix);
    chkAltoDesempenho = new TCheckBox(Panel_Client, QStringLiteral("Operação de Transporte de Alto Desempenho"));
    chkAltoDesempenho->setObjectName(QStringLiteral("chkAltoDesempenho"));
    chkAltoDesempenho->SetChecked(p.altoDesempenho == 1);
    form->addRow(QString(), chkAltoDesempenho);

    pgcDetalhes = new TPageControl(Panel_Client);
    pgcDetalhes->setObjectName(QStringLiteral("pgcDetalhes"));
    tbsComponentes = new TTabSheet(pgcDetalhes, QStringLiteral("Componentes do Pagamento do Frete"));
    tbsParcelas = new TTabSheet(pgcDetalhes, QStringLiteral("Informações do Pagamento a Prazo"));
    // Builds one list page. The button names are put together from the suffix, so "Comp" gives
    // B_AddComp, B_ModComp and B_ExcluiComp.
    auto pagina = [&](TTabSheet *aba, QTableWidget *&grade, const QStringList &colunas, const QString &nome, const QString &sufixo, TSpeedButton *&add,
                      TSpeedButton *&mod, TSpeedButton *&exc) {
        auto *v = new QVBoxLayout(aba);
        auto *b = new QHBoxLayout;
        add = botao(aba, b, QStringLiteral("B_Add") + sufixo, QStringLiteral("Inclui"));
        mod = botao(aba, b, QStringLiteral("B_Mod") + sufixo, QStringLiteral("Altera"));
        exc = botao(aba, b, QStringLiteral("B_Exclui") + sufixo, QStringLiteral("Exclui"));
        b->addStretch(1);
        v->addLayout(b);
        grade = tabela(aba, colunas, nome);
        v->addWidget(grade, 1);
    };
    pagina(tbsComponentes, grdComponentes, {QStringLiteral("Tipo"), QStringLiteral("Valor")}, QStringLiteral("grdComponentes"), QStringLiteral("Comp"),
           B_AddComp, B_ModComp, B_ExcluiComp);
    pagina(tbsParcelas, grdParcelas, {QStringLiteral("Data Vencimento"), QStringLiteral("Valor Parcela")}, QStringLiteral("grdParcelas"),
           QStringLiteral("Parcela"), B_AddParcela, B_ModParcela, B_ExcluiParcela);
    l->addWidget(pgcDetalhes, 1);
    // Code and label are kept as one text parted by a tab, so MostraComponentes can name each type
    // without a query per line.
    auto tipos99 = NovaConsulta(QStringLiteral("SELECT CODIGO, CODIGO || ' - ' || DESCRICAO FROM NOVRA_FIS.V_TIPO_COMPONENTE_FRETE ORDER BY CODIGO"));
    for (tipos99->Open(); !tipos99->Eof(); tipos99->Next())
        m_tiposComponente << tipos99->Fields(0)->AsString() + QLatin1Char('\t') + tipos99->Fields(1)->AsString();

    // Covers the fields only; the handlers for the two lists set alterado themselves.
    Observa({edtResponsavel, cmbTipoPagamento, cmbAntecipacao, edtValorContrato, edtValorAdiantamento, chkPermiteAntecipar, edtValorTotal, edtCNPJ,
             edtBanco, edtAgencia, edtDigito, edtChavePix, chkAltoDesempenho});
    edtResponsavel->OnExit = [this](QObject *) { edtResponsavelExit(); };
    btnResponsavel->OnClick = [this](QObject *) { btnResponsavelClick(); };
    edtBanco->OnExit = [this](QObject *) { edtBancoExit(); };
    btnBanco->OnClick = [this](QObject *) { btnBancoClick(); };
    edtAgencia->OnExit = [this](QObject *) { ContaExit(edtAgencia); };
    edtDigito->OnExit = [this](QObject *) { ContaExit(edtDigito); };
    edtCNPJ->OnExit = [this](QObject *) { edtCNPJExit(); };
    // The rule runs when the list closes and again on leaving the field, so a type changed with
    // the keyboard and the list closed is dealt with too.
    cmbTipoPagamento->OnCloseUp = [this](QObject *, int) { cmbTipoPagamentoChange(); };
    cmbTipoPagamento->OnExit = [this](QObject *) { cmbTipoPagamentoChange(); };
    edtValorAdiantamento->OnExit = [this](QObject *) { edtValorAdiantamentoExit(); };
    // F3 in a code field presses its search button; setting the key to 0 marks it as handled. The
    // button goes into the lambda through b because C++17 does not allow a structured binding to
    // be captured by name.
    for (auto [edit, busca] : {std::pair{edtResponsavel, btnResponsavel}, std::pair{edtBanco, btnBanco}})
        edit->OnKeyDown = [b = busca](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key == VK_F3) {
                key = 0;
                b->Click();
            }
        };
    B_AddComp->OnClick = [this](QObject *) { B_AddCompClick(); };
    B_ModComp->OnClick = [this](QObject *) { B_ModCompClick(); };
    B_ExcluiComp->OnClick = [this](QObject *) { B_ExcluiCompClick(); };
    B_AddParcela->OnClick = [this](QObject *) { B_AddParcelaClick(); };
    B_ModParcela->OnClick = [this](QObject *) { B_ModParcelaClick(); };
    B_ExcluiParcela->OnClick = [this](QObject *) { B_ExcluiParcelaClick(); };
    connect(grdComponentes, &QTableWidget::cellDoubleClicked, this, [this] { DispatchEvent([this] { B_ModCompClick(); }); });
    connect(grdParcelas, &QTableWidget::cellDoubleClicked, this, [this] { DispatchEvent([this] { B_ModParcelaClick(); }); });
    FirstTabField = edtResponsavel;
    // Both fill grids and set buttons created above, and the components also need the type labels,
    // so these calls have to stay at the end.
    MostraComponentes();
    MostraParcelas();
    resize(620, 660);
}

// Gives -1 when no type is chosen. A plain toInt() would give 0 for it, and the rules for type 0,
// such as the offer to delete the instalments, would run.
int TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TipoPagamento() const
{
    const QVariant v = cmbTipoPagamento->currentData();
    return v.isNull() ? -1 : v.toInt();
}

QString TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Cnpj() const
{
    const QString t = edtCNPJ->Text().trimmed();
    return semDigitos(t) ? QString() : t;  // a mask shows its separators when blank
}

// Brings names, enabled fields and pages into line with the payment just loaded, as the exit
// events that normally do so have not happened yet.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow()
{
    TDialogoPagamentoFrete::FormShow();
    pgcDetalhes->SetActivePage(tbsComponentes);
    if (!edtResponsavel->Text().trimmed().isEmpty())
        edtResponsavelExit();
    // The bank's name is looked up directly and not through edtBancoExit, which would also call
    // ContaExit and could clear a stored CNPJ while the form opens.
    if (!edtBanco->Text().trimmed().isEmpty())
        lblBanco->SetCaption(BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(),
                                        numero(edtBanco->Text()))
                                 .toString());
    cmbTipoPagamentoChange();
    const bool semCnpj = Cnpj().isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(edtBanco), static_cast<QWidget *>(edtAgencia), static_cast<QWidget *>(edtDigito)})
        HabilitaCampo(w, semCnpj);
    btnBanco->setEnabled(semCnpj);
    habilitaCnpj(edtCNPJ, edtBanco->Text().trimmed().isEmpty());
    // Reset last, because the type rule above can set it; the form as now shown is the starting
    // point for the question on closing.
    alterado = false;
}

// The name of a typed code, from `sql` with the bind :CODIGO; an unknown code is refused with
// `recusa`, the code and name cleared and the focus back on the code.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::BuscaNome(TEdit *codigo, TLabel *nome, const QString &sql, const QString &recusa)
{
    const QString texto = codigo->Text().trimmed();
    // An empty code is accepted here and only clears the name; whether one is required is left to
    // VerificaRegistro when saving.
    if (texto.isEmpty()) {
        nome->clear();
        return;
    }
    auto q = NovaConsulta(sql);
    // Text that is not a number is bound as null, which equals no code, so it is refused like an
    // unknown one.
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(numero(texto));
    q->Open();
    if (q->IsEmpty()) {
        // Clearing and focus have to come before Recusa, which does not return.
        codigo->clear();
        nome->clear();
        SetActiveControl(codigo);
        Recusa(recusa);
    }
    nome->SetCaption(q->Fields(0)->AsString());
}

// The word search over `sql`; a chosen code is typed in and its exit rule runs.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::PesquisaCodigo(TEdit *codigo, const QString &sql, const std::function<void()> &sai)
{
    // The search form is shared, so its statement and options are set on each use and nothing is
    // left over from another search.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // Without a choice the field keeps what it had, and its exit rule does not run.
    if (v.isNull() || !v.isValid())
        return;
    codigo->SetText(QString::number(v.toLongLong()));
    // SetText does not emit textEdited, so the change has to be marked here.
    alterado = true;
    sai();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtResponsavelExit()
{
    BuscaNome(edtResponsavel, lblResponsavel, QStringLiteral("SELECT FANTASIA FROM NOVRA_VEN.ENTIDADE WHERE ID_ENTIDADE = :CODIGO"),
              QStringLiteral("Entidade não encontrada. Por favor, verifique!"));
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::btnResponsavelClick()
{
    PesquisaCodigo(edtResponsavel,
                   QStringLiteral("SELECT e.ID_ENTIDADE \"Código\", e.NOME \"Nome\", e.FANTASIA \"Nome Fantasia\" FROM NOVRA_VEN.ENTIDADE e\n"
                                  " WHERE UPPER(e.NOME) LIKE :WordSearch ORDER BY e.ID_ENTIDADE"),
                   [this] { edtResponsavelExit(); });
}

// An unknown bank is refused inside BuscaNome, which does not return then, so the account rule
// runs only for a bank that exists or an empty field.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtBancoExit()
{
    BuscaNome(edtBanco, lblBanco, QStringLiteral("SELECT NOME FROM NOVRA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO"),
              QStringLiteral("Banco não encontrado. Por favor, verifique!"));
    ContaExit(edtBanco);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::btnBancoClick()
{
    PesquisaCodigo(edtBanco,
                   QStringLiteral("SELECT b.CODIGO_BANCO \"Código\", b.NOME \"Nome\" FROM NOVRA_FIN.BANCO b\n"
                                  " WHERE UPPER(b.NOME) LIKE :WordSearch ORDER BY b.CODIGO_BANCO"),
                   [this] { edtBancoExit(); });
}

// One half of the rule that account and CNPJ exclude each other; edtCNPJExit is the other. A value
// in the field just left clears the CNPJ, which opens again only when bank, branch and digit are
// all blank, so removing the bank alone is not enough while a branch remains.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ContaExit(TEdit *campo)
{
    if (!campo->Text().trimmed().isEmpty() && !Cnpj().isEmpty())
        edtCNPJ->clear();
    habilitaCnpj(edtCNPJ, edtBanco->Text().trimmed().isEmpty() && edtAgencia->Text().trimmed().isEmpty() && edtDigito->Text().trimmed().isEmpty());
}

// A CNPJ clears the bank, branch and digit and closes them together with the bank search; an empty
// one opens them again.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtCNPJExit()
{
    const bool comCnpj = !Cnpj().isEmpty();
    if (comCnpj && !(edtBanco->Text().trimmed().isEmpty() && edtAgencia->Text().trimmed().isEmpty() && edtDigito->Text().trimmed().isEmpty())) {
        edtBanco->clear();
        lblBanco->clear();
        edtAgencia->clear();
        edtDigito->clear();
    }
    // Read before the loop changes it. The focus goes to the bank only when this exit has just
    // reopened the account fields; without the test, each pass through an empty CNPJ would pull
    // the focus there.
    const bool estavaHabilitado = !edtBanco->isReadOnly() && edtBanco->isEnabled();
    for (QWidget *w : {static_cast<QWidget *>(edtBanco), static_cast<QWidget *>(edtAgencia), static_cast<QWidget *>(edtDigito)})
        HabilitaCampo(w, !comCnpj);
    btnBanco->setEnabled(!comCnpj);
    if (!comCnpj && !estavaHabilitado)
        SetActiveControl(edtBanco);
}

// The tick belongs to an advance above 0. With a blank, unreadable or zero amount it is taken off
// as well as disabled, so a closed box does not keep a tick.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::HabilitaAntecipacao()
{
    const bool comAdiantamento = numero(edtValorAdiantamento->Text()).toDouble() > 0;
    if (!comAdiantamento && chkPermiteAntecipar->Checked())
        chkPermiteAntecipar->SetChecked(false);
    chkPermiteAntecipar->setEnabled(comAdiantamento);
}

// Applies the rules of the chosen type. Type 0 gives up existing instalments after a confirmation
// and sets the advance to zero; type 1 opens the instalment page and the advance. With no type
// chosen both stay closed, but what was entered is kept.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::cmbTipoPagamentoChange()
{
    if (TipoPagamento() == 0 && !pagamento.parcelas.empty()) {
        if (MessageBox(QStringLiteral("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se Continuar Será Apagada."),
                       Caption(), MB_YESNO | MB_ICONQUESTION)
            == IDYES) {
            pagamento.parcelas.clear();  // gone with the payment's next save
            MostraParcelas();
            alterado = true;
        } else {
            // Refusing puts the combo back on type 1, the type that carries instalments, or on the
            // blank entry if that type is not in the list.
            cmbTipoPagamento->SetItemIndex(std::max(0, cmbTipoPagamento->findData(1)));
        }
    }
    // Read again and not kept from above, because a refusal may just have changed the selection.
    const bool prazo = TipoPagamento() == 1;
    tbsParcelas->SetTabVisible(prazo);
    HabilitaCampo(edtValorAdiantamento, prazo);
    if (TipoPagamento() == 0 && numero(edtValorAdiantamento->Text()).toDouble() > 0)
        edtValorAdiantamento->SetText(texto(0.0));
    // Comes after the advance may have been zeroed, since the tick depends on that amount.
    HabilitaAntecipacao();
}

// The focus moves to the tick only when this exit has enabled it, so leaving an amount that was
// already above 0 follows the normal tab order.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtValorAdiantamentoExit()
{
    const bool antes = chkPermiteAntecipar->isEnabled();
    HabilitaAntecipacao();
    if (!antes && chkPermiteAntecipar->isEnabled())
        SetActiveControl(chkPermiteAntecipar);
}

// Rebuilds the grid from the list. Grid row and list index are the same number, and the edit and
// delete handlers depend on it, so the grid must not be sorted on its own.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::MostraComponentes()
{
    grdComponentes->setRowCount(0);
    for (const auto &c : pagamento.componentes) {
        const int r = grdComponentes->rowCount();
        grdComponentes->insertRow(r);
        // The code itself is shown when the type list has no label for it.
        QString tipo = c.tipo;
        for (const QString &t : m_tiposComponente)
            if (t.section(QLatin1Char('\t'), 0, 0) == c.tipo)
                tipo = t.section(QLatin1Char('\t'), 1);
        grdComponentes->setItem(r, 0, new QTableWidgetItem(tipo));
        grdComponentes->setItem(r, 1, new QTableWidgetItem(FormatFloat(QStringLiteral(",0.00"), c.valor.toDouble())));
    }
    // Emptying the grid loses the current row; taking the first one gives Altera and Exclui a line
    // to work on.
    if (grdComponentes->rowCount() > 0 && grdComponentes->currentRow() < 0)
        grdComponentes->setCurrentCell(0, 0);
    B_ModComp->setEnabled(!pagamento.componentes.empty());
    B_ExcluiComp->setEnabled(!pagamento.componentes.empty());
}

// Keeps the same match of row and index as the component grid, here with the list already sorted
// by due date.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::MostraParcelas()
{
    grdParcelas->setRowCount(0);
    for (const auto &k : pagamento.parcelas) {
        const int r = grdParcelas->rowCount();
        grdParcelas->insertRow(r);
        grdParcelas->setItem(r, 0, new QTableWidgetItem(k.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        grdParcelas->setItem(r, 1, new QTableWidgetItem(FormatFloat(QStringLiteral(",0.00"), k.valor.toDouble())));
    }
    if (grdParcelas->rowCount() > 0 && grdParcelas->currentRow() < 0)
        grdParcelas->setCurrentCell(0, 0);
    B_ModParcela->setEnabled(!pagamento.parcelas.empty());
    B_ExcluiParcela->setEnabled(!pagamento.parcelas.empty());
}

// The dialog starts from an empty component, and its result joins the list only if it was saved
// there; the database is not touched until the payment is stored.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddCompClick()
{
    if (!B_AddComp->isEnabled())
        return;
    TF_Faturamento_Detalhe_RomaneioCompPagFrete dialogo(this, TComponentePagamentoFrete{});
    dialogo.ShowModal();
    if (dialogo.gravado) {
        pagamento.componentes.push_back(dialogo.componente);
        alterado = true;
    }
    MostraComponentes();
}

// The row is -1 without a current line. The saved component goes back to the same index, so the
// order of the list does not change.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModCompClick()
{
    const int r = grdComponentes->currentRow();
    if (!B_ModComp->isEnabled() || r < 0 || r >= int(pagamento.componentes.size()))
        return;
    TF_Faturamento_Detalhe_RomaneioCompPagFrete dialogo(this, pagamento.componentes[size_t(r)]);
    dialogo.ShowModal();
    if (dialogo.gravado) {
        pagamento.componentes[size_t(r)] = dialogo.componente;
        alterado = true;
    }
    MostraComponentes();
}

// Removes the current line from the list behind a grid after a confirmation. It does not refresh
// the grid, so the caller has to rebuild it, or rows and indexes would no longer match.
template <class T> void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ExcluiLinha(std::vector<T> &lista, QTableWidget *grade, QWidget *botao)
{
    const int r = grade->currentRow();
    if (!botao->isEnabled() || r < 0 || r >= int(lista.size()))
        return;
    if (MessageBox(TextoExclusao(), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    lista.erase(lista.begin() + r);
    alterado = true;
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiCompClick()
{
    ExcluiLinha(pagamento.componentes, grdComponentes, B_ExcluiComp);
    MostraComponentes();
}

namespace {

// The instalments by due date, as the payment lists them.
void ordena(std::vector<TParcelaPagamentoFrete> &parcelas)
{
    // The stable sort leaves instalments with equal due dates in the order in which they were
    // entered.
    std::stable_sort(parcelas.begin(), parcelas.end(), [](const auto &a, const auto &b) { return a.vencimento < b.vencimento; });
}

}  // namespace

// The instalments already present go along, so the dialog can refuse a due date earlier than one
// of them.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddParcelaClick()
{
    if (!B_AddParcela->isEnabled())
        return;
    TF_Faturamento_Detalhe_RomaneioInfoPagPrazo dialogo(this, TParcelaPagamentoFrete{}, pagamento.parcelas);
    dialogo.ShowModal();
    if (dialogo.gravado) {
        pagamento.parcelas.push_back(dialogo.parcela);
        ordena(pagamento.parcelas);
        alterado = true;
    }
    MostraParcelas();
}

// Edits the selected instalment and sorts again, since a new date may move it and the payment's
// checks expect the list in order of due date.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModParcelaClick()
{
    const int r = grdParcelas->currentRow();
    if (!B_ModParcela->isEnabled() || r < 0 || r >= int(pagamento.parcelas.size()))
        return;
    // The edited line is left out, otherwise moving its date forward would be refused by its own
    // old date.
    std::vector<TParcelaPagamentoFrete> outras = pagamento.parcelas;
    outras.erase(outras.begin() + r);
    TF_Faturamento_Detalhe_RomaneioInfoPagPrazo dialogo(this, pagamento.parcelas[size_t(r)], outras);
    dialogo.ShowModal();
    if (dialogo.gravado) {
        pagamento.parcelas[size_t(r)] = dialogo.parcela;
        ordena(pagamento.parcelas);
        alterado = true;
    }
    MostraParcelas();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiParcelaClick()
{
    ExcluiLinha(pagamento.parcelas, grdParcelas, B_ExcluiParcela);
    MostraParcelas();
}

// Copies the fields into pagamento, where both lists already are. Amounts that cannot be read
// become null and are then refused as missing, except for the advance, which becomes 0.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::LeTela()
{
    TPagamentoFrete &p = pagamento;
    p.responsavel = numero(edtResponsavel->Text());
    p.tipo = cmbTipoPagamento->currentData();
    // No selection is stored as "0", like the first entry.
    p.antecipacaoParcela = QString::number(qMax(0, cmbAntecipacao->ItemIndex()));
    p.contrato = numero(edtValorContrato->Text());
    // Only a term payment carries an advance.
    p.adiantamento = TipoPagamento() == 1 ? numero(edtValorAdiantamento->Text()).toDouble() : 0.0;
    // Uses the advance set just above, so the two lines have to stay in this order; without an
    // advance the tick is stored as 0.
    p.permiteAnteciparAdiantamento = p.adiantamento > 0 && chkPermiteAntecipar->Checked() ? 1 : 0;
    p.valorTotal = numero(edtValorTotal->Text());
    p.cnpj = Cnpj();
    p.banco = numero(edtBanco->Text());
    p.agencia = edtAgencia->Text().trimmed();
    p.digito = edtDigito->Text().trimmed();
    p.pix = edtChavePix->Text().trimmed();
    p.altoDesempenho = chkAltoDesempenho->Checked() ? 1 : 0;
}

// Stores the payment as it stands on screen. A refusal leaves through Recusa with the dialog still
// open and its entries kept, so they can be corrected and saved again.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Grava()
{
    LeTela();
    const QString erro = pagamento.Grava();
    if (!erro.isEmpty())
        Recusa(erro);
    // Set before the modal result, so that FormCloseQuery does not ask about changes that are
    // already stored.
    gravado = true;
    SetModalResult(mrOk);
}

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick(QObject *)
{
    if (!B_AddPagFrete->isEnabled())
        return;
    // Runs before the payment is set up, and the load's number is read only after it.
    GravaRomaneioFrete();
    TPagamentoFrete novo;
    novo.romaneio = SequencialRomaneio();
    auto dialogo = std::make_unique<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(this, novo, MASK_CNPJ);
    dialogo->ShowModal();
    // Reopened whether or not the dialog was saved, which also brings in payments stored elsewhere
    // in the meantime.
    ReabrePagamentoFrete();
}

// The payment is read from the database by its id and not taken from the grid's row, which has
// neither the components nor the instalments.
void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick(QObject *)
{
    if (!B_ModPagFrete->isEnabled() || Q_PagamentoFrete->IsEmpty())
        return;
    auto dialogo = std::make_unique<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(
        this, TPagamentoFrete::Carrega(Q_PagamentoFrete->FieldByName(QStringLiteral("ID_ROMANEIO_PAGAMENTO_FRETE"))->AsFloat()), MASK_CNPJ);
    dialogo->ShowModal();
    ReabrePagamentoFrete();
}
