/*
 * Turns the payable title under edit into a run of instalments in three stages: the entries are
 * checked, the numbers and due dates are worked out, then the rows are inserted. B_OKClick drives
 * this and reads the title from F_Titulo_Pagar and F_Titulo_Pagar_Detalhe, so both forms must
 * exist and hold the title by then. DivideNumero, NumeroParcela and CustosDaParcela do the text
 * and money arithmetic and touch no form state. Columns are copied inside the database, which is
 * why pending edits are saved first. After a run v_new_sequencial holds the last instalment's key,
 * or 0 if the write failed.
 */
#include "finance/U_GerarParcelasContasPagar.h"
#include "db/Field.h"

#include "db/Database.h"
#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "framework/UnidadeTrabalho.h"
#include "framework/U_PesquisaGlobal2.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QGridLayout>
#include <cmath>
#include <limits>

TF_GerarParcelasContasPagar *F_GerarParcelasContasPagar = nullptr;

namespace {

// The title columns an instalment takes from the title it is copied from.
const char *const kCopiadas[] = {
    "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "DATA_DESCONTO", "SEQUENCIAL_ESPECIE_TITULO",
    "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO", "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "DESCONTO_DIARIO",
    "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA", "ID_CONTRATO", "VALOR_JUROS", "OBSERVACAO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE",
    "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO"};

// The same list fills both places marked %1, the target columns and the SELECT, so the two stay in
// step when kCopiadas changes. A column named explicitly after %1 must not be added to kCopiadas,
// since Oracle rejects an INSERT that names a column twice. DECODE takes the issue date and the
// local company from the parameters when :ORIGEM is 'P' and from the copied row otherwise.
QString insercaoParcela()
{
    QStringList colunas;
    for (const char *c : kCopiadas)
        colunas << QString::fromLatin1(c);
    const QString lista = colunas.join(QStringLiteral(", "));
    return QStringLiteral("INSERT /*PRG#6123*/ INTO NOVRA_FIN.TITULO_PAGAR (%1, SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,\n"
                          "       VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL)\n"
                          "SELECT %1, :NOVO, :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, :ORIGEM, :CODIGO_USUARIO, USER,\n"
                          "       DECODE(:ORIGEM, 'P', :EMISSAO, DATA_EMISSAO), DECODE(:ORIGEM, 'P', :LOCAL, CODIGO_EMPRESA_LOCAL)\n"
                          "  FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :ATUAL")
        .arg(lista);
}

// Rounds to the cent, halves away from zero: 10.006 becomes 1000.6, then 1001, then 10.01.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// Binds a date as midnight of that day, so the stored due date carries no time part.
QVariant dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

}  // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget *owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_GerarParcelasContasPagar"));
    SetCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Grava e fecha a tela"));
    auto *g = new QGridLayout(Panel_Client);
    g->addWidget(new TLabel(Panel_Client, QStringLiteral("Parcelas")), 0, 0);
    edtParcelas = new TEdit(Panel_Client);
    edtParcelas->setObjectName(QStringLiteral("edtParcelas"));
    g->addWidget(edtParcelas, 0, 1);
    lblValorParcela = new TLabel(Panel_Client, QStringLiteral("Valor Parcela"));
    g->addWidget(lblValorParcela, 1, 0);
    lblValorParcelaValor = new TLabel(Panel_Client);
    lblValorParcelaValor->setObjectName(QStringLiteral("lblValorParcelaValor"));
    g->addWidget(lblValorParcelaValor, 1, 1);
    rgPrazo = new TRadioGroup(Panel_Client, QStringLiteral("Prazo"));
    rgPrazo->setObjectName(QStringLiteral("rgPrazo"));
    rgPrazo->SetItems({QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias")});
    g->addWidget(rgPrazo, 2, 0, 1, 2);
    dtInicio = new TDateTimePicker(Panel_Client);
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(dtInicio, 3, 0);
    edtDias = new TEdit(Panel_Client);
    edtDias->setObjectName(QStringLiteral("edtDias"));
    edtDias->SetText(QStringLiteral("30"));
    g->addWidget(edtDias, 3, 1);
    // Shown for "Dia Fixo" as the screen always had it; the generation takes the day from the
    // start date and does not read this field.
    edtDiaFixo = new TNumEdit(Panel_Client);
    edtDiaFixo->setObjectName(QStringLiteral("edtDiaFixo"));
    g->addWidget(edtDiaFixo, 3, 2);
    rgOrigem = new TRadioGroup(Panel_Client, QStringLiteral("Origem"));
    rgOrigem->setObjectName(QStringLiteral("rgOrigem"));
    rgOrigem->SetItems({QStringLiteral("Manter  Origem"), QStringLiteral("Previsão")});
    g->addWidget(rgOrigem, 4, 0, 1, 3);
    pnlPrevisao = new TPanel(Panel_Client);
    pnlPrevisao->setObjectName(QStringLiteral("pnlPrevisao"));
    g->addWidget(pnlPrevisao, 5, 0, 1, 3);
    auto *p = new QGridLayout(pnlPrevisao);
    p->addWidget(new TLabel(pnlPrevisao, QStringLiteral("Local")), 0, 0);
    edtLocal = new TEdit(pnlPrevisao);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    p->addWidget(edtLocal, 0, 1);
    b_Local = new TSpeedButton(pnlPrevisao, QStringLiteral("..."));
    b_Local->setObjectName(QStringLiteral("b_Local"));
    p->addWidget(b_Local, 0, 2);
    lblLocal = new TLabel(pnlPrevisao);
    p->addWidget(lblLocal, 0, 3);
    p->addWidget(new TLabel(pnlPrevisao, QStringLiteral("Emissão")), 1, 0);
    dtEmissao = new TDateTimePicker(pnlPrevisao);
    dtEmissao->setObjectName(QStringLiteral("dtEmissao"));
    dtEmissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    p->addWidget(dtEmissao, 1, 1);

    B_OK->OnClick = [this](QObject *) { B_OKClick(); };
    rgPrazo->OnClick = [this](QObject *) { rgPrazoClick(); };
    rgOrigem->OnClick = [this](QObject *) { rgOrigemClick(); };
    edtParcelas->OnExit = [this](QObject *) { edtParcelasExit(); };
    edtLocal->OnExit = [this](QObject *) { edtLocalExit(); };
    b_Local->OnClick = [this](QObject *) { b_LocalClick(); };
    // F3 in the field presses the search button, so key and mouse share one path.
    edtLocal->OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == VK_F3)
            b_Local->Click();
    };
    // "Projeção Dias" is the starting choice, and the direct call brings the visible fields into
    // line with it before the form is first shown.
    rgPrazo->SetItemIndex(2);
    rgPrazoClick();
}

// Splits at the first two separators, with '/' and '-' counting alike. "500/2/10/A" gives the
// prefix "500", the instalment text "2", hence 3 as the next one, and the suffix "10/A".
TF_GerarParcelasContasPagar::PartesNumero TF_GerarParcelasContasPagar::DivideNumero(const QString &numero)
{
    PartesNumero p;
    QString t = numero;
    // One character replaces one character, so positions found in t are also valid in numero.
    t.replace(QLatin1Char('/'), QLatin1Char('-'));
    const int primeiro = int(t.indexOf(QLatin1Char('-')));
    QString parcela;
    if (primeiro < 0) {
        parcela = t;
    } else {
        p.prefixo = t.left(primeiro);
        const int segundo = int(t.indexOf(QLatin1Char('-'), primeiro + 1));
        if (segundo < 0) {
            parcela = t.mid(primeiro + 1);
        } else {
            parcela = t.mid(primeiro + 1, segundo - primeiro - 1);
            // The suffix is cut from the untouched numero, which keeps the slashes it was typed
            // with.
            p.sufixo = numero.mid(segundo + 1);
        }
    }
    parcela = parcela.trimmed();
    // A blank instalment counts as the first, so "1234-" goes on with 2.
    if (parcela.isEmpty())
        parcela = QStringLiteral("1");
    bool inteiro = false;
    const qint64 n = parcela.toLongLong(&inteiro);
    // Text that is not a whole number starts the series at 1, as in "1234-A". The test against the
    // maximum keeps n + 1 from overflowing.
    p.proxima = inteiro && n < std::numeric_limits<qint64>::max() ? n + 1 : 1;
    return p;
}

// The separators are set here and not taken from the source: a dash before the instalment, a slash
// before the suffix. "1234/1/3", split by DivideNumero, therefore goes on as "1234-2/3".
QString TF_GerarParcelasContasPagar::NumeroParcela(const PartesNumero &p, qint64 k)
{
    QString s = p.prefixo + QLatin1Char('-') + QString::number(k);
    if (!p.sufixo.isEmpty())
        s += QLatin1Char('/') + p.sufixo;
    return s;
}

// The result has as many lines as the input, in the same order, and B_OKClick relies on that to
// pair values with rows. Lines of 60 and 40 for an instalment of 50 become 30 and 20; for an
// instalment of 120 they become 60 and 60, since a shortfall goes wholly to the last line. No
// lines in means no lines out.
QList<double> TF_GerarParcelasContasPagar::CustosDaParcela(const QList<double> &linhas, double valor)
{
    QList<double> out = linhas;
    if (out.isEmpty())
        return out;
    double soma = 0;
    for (double v : linhas)
        soma += v;
    const qint64 alvo = std::llround(valor * 100.0);
    // The comparison is made in whole cents, so floating-point residue in the sum doesn't trigger
    // a scaling. The soma > 0 test protects the division below.
    if (std::llround(soma * 100.0) > alvo && soma > 0) {
        // Cut to the cent, so the last line keeps what the others leave and never goes negative.
        qint64 usados = 0;
        for (int i = 0; i + 1 < out.size(); ++i) {
            // The small addition stops a product that should be whole, but sits a hair under it,
            // from losing a cent to floor. Three lines of 10 for an instalment of 10 give 333
            // cents, 333 cents and, for the last line, the remaining 334.
            const qint64 c = qint64(std::floor(linhas[i] * 100.0 * valor / soma + 1e-6));
            out[i] = double(c) / 100.0;
            usados += c;
        }
        out.last() = double(alvo - usados) / 100.0;
        return out;
    }
    // Reached when the lines add up to the instalment or less, or when their sum is not positive.
    // The other lines keep their values.
    out.last() = centavos(out.last() + (valor - soma));
    return out;
}

// Tidies the quantity already in the field: "2,6" is read as 2.6 and shown as 3, while 0 or
// unreadable text leaves the field blank. The key from an earlier run is cleared and the origin
// goes back to "Manter  Origem" with its panel hidden, whereas the due-date choice stays as it
// was.
void TF_GerarParcelasContasPagar::FormShow()
{
    TF_Single_Form::FormShow();
    bool ok = false;
    const double n = edtParcelas->Text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    const long long inteiro = ok ? std::llround(n) : 0;
    edtParcelas->SetText(inteiro == 0 ? QString() : QString::number(inteiro));
    v_new_sequencial = 0;
    rgOrigem->SetItemIndex(0);
    pnlPrevisao->setVisible(false);
}

// Shows the one entry field that belongs to the chosen rule. The constructor calls this too, when
// the title editor may not exist yet or its table may be closed, hence the chain of tests before
// the due date is read.
void TF_GerarParcelasContasPagar::rgPrazoClick()
{
    const int i = rgPrazo->ItemIndex();
    dtInicio->setVisible(i == 0);
    edtDiaFixo->setVisible(i == 1);
    edtDias->setVisible(i == 2);
    if (i == 0 && F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->MainTable && F_Titulo_Pagar_Detalhe->MainTable->Active())
        dtInicio->SetDate(F_Titulo_Pagar_Detalhe->MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->AsDateTime().date());
}

// Choosing the forecast loads the local company and the issue date from the title as proposals.
// This happens on each click that selects it, so values typed earlier are replaced.
void TF_GerarParcelasContasPagar::rgOrigemClick()
{
    const bool previsao = rgOrigem->ItemIndex() == 1;
    pnlPrevisao->setVisible(previsao);
    if (!previsao || !F_Titulo_Pagar_Detalhe || !F_Titulo_Pagar_Detalhe->MainTable)
        return;
    TDataSet *t = F_Titulo_Pagar_Detalhe->MainTable;
    edtLocal->SetText(t->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsString());
    lblLocal->SetCaption(t->FieldByName(QStringLiteral("RAZAO_SOCIAL_LOCAL"))->AsString());
    dtEmissao->SetDate(t->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date());
}

// An empty quantity puts the focus back and ends in Abort, so the label below is not reached.
void TF_GerarParcelasContasPagar::edtParcelasExit()
{
    if (edtParcelas->Text().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Digite a quantidade de parcelas !"), QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        edtParcelas->setFocus();
        Abort();
    }
    lblValorParcela->setVisible(true);
}

// A blank code clears the name; otherwise the name is looked up by the numeric code.
void TF_GerarParcelasContasPagar::edtLocalExit()
{
    const QString codigo = edtLocal->Text().trimmed();
    lblLocal->SetCaption(codigo.isEmpty() ? QString()
                                          : BuscaValor(QStringLiteral("NOVRA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                                                       QString(), codigo.toDouble())
                                                .toString());
}

// A cancelled search leaves code and name untouched. After a choice edtLocalExit is called
// directly, so the name follows the new code without waiting for the focus to leave the field.
void TF_GerarParcelasContasPagar::b_LocalClick()
{
    edtLocal->setFocus();
    F_PesquisaGlobal2->Query->Close();
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG#6123*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" FROM NOVRA_FIS.EMPRESA E\n"
                       " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS P)"),
        1, 1, 1, pgWordSearch);
    if (escolha.isNull() || !escolha.isValid())
        return;
    edtLocal->SetText(TextoDoValor(escolha));
    edtLocalExit();
}

// The order of the steps matters. The title is saved before its value is read, everything that can
// refuse the run comes before the first insert, and the inserts then share one unit of work.
void TF_GerarParcelasContasPagar::B_OKClick()
{
    // Ends in Abort and does not come back to the caller. The checks below depend on this, as they
    // have no return after the call.
    auto para = [this](const QString &texto, QWidget *foco) {
        MessageBox(texto, QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
        if (foco)
            foco->setFocus();
        Abort();
    };
    const QString texto = edtParcelas->Text().trimmed();
    if (texto.isEmpty())
        para(QStringLiteral("Digite a quantidade de parcelas !"), edtParcelas);
    bool inteiro = false;
    const int n = texto.toInt(&inteiro);
    // FormShow rounds what it finds in the field, but text typed later must be a whole number:
    // "2,5" ends here with the invalid-value error.
    if (!inteiro)
        throw EDatabaseError(MensagemValorInvalido(texto, TFieldType::Integer));
    // Nothing to generate is not reported as a success.
    if (n <= 0)
        para(QStringLiteral("Digite a quantidade de parcelas !"), edtParcelas);
    if (MessageBox(QStringLiteral("Confirma a criação das parcelas?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        edtParcelas->setFocus();
        return;
    }
    TF_Titulo_Pagar_Detalhe *editor = F_Titulo_Pagar_Detalhe;
    TQuery *titulo = F_Titulo_Pagar->Q_TituloPagar;
    const bool editando = titulo->State() == TDataSetState::dsInsert || titulo->State() == TDataSetState::dsEdit;
    // The instalments are copied from the stored row, not from the screen, so an open edit has to
    // reach the table first. A title that already has a DATA_BAIXA is not saved from here.
    if (editor->AtivaOuDesativa && titulo->FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() && editando)
        editor->Grava();
    // Read after Grava, so the value and the key are those of the saved title.
    const double valor = editor->MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat();
    const QVariant atual = titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    const bool previsao = rgOrigem->ItemIndex() == 1;
    const QString origem = previsao ? QStringLiteral("P") : titulo->FieldByName(QStringLiteral("ORIGEM"))->AsString();
    // The cost lines are copied along with the title, so the run stops while the editor finds
    // their apportionment not in order.
    if (!editor->Verifica_Rateio()) {
        v_new_sequencial = 0;
        Abort();
    }
    // With the forecast origin the INSERT takes these two from the screen and not from the copied
    // title, so neither may be missing.
    if (previsao && edtLocal->Text().trimmed().isEmpty())
        para(QStringLiteral("É necessário informar a Empresa Local!  "), edtLocal);
    if (previsao && !dtEmissao->Date().isValid())
        para(QStringLiteral("É necessário informar data de Emissão!  "), dtEmissao);

    // A series beyond what the incoming note leaves uncovered is the user's to confirm.
    auto restante = NovaConsulta(QStringLiteral("SELECT /*PRG#6123*/ NVL((N.VALOR_TOTAL - SUM(NVL(T.VALOR,0))),0) AS RESTO, N.VALOR_TOTAL\n"
                                                "  FROM NOVRA_MAT.NOTA_ENTRADA N JOIN NOVRA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                                                " WHERE N.SEQUENCIAL_NOTA_ENTRADA = (SELECT X.SEQUENCIAL_NOTA_ENTRADA FROM NOVRA_FIN.TITULO_PAGAR X\n"
                                                "                                     WHERE X.SEQUENCIAL_TITULO_PAGAR = :ATUAL)\n"
                                                " GROUP BY N.VALOR_TOTAL"));
    // RESTO is the note's total less all titles tied to the note, the copied one included. A title
    // without an incoming note returns no row, and the check is then skipped.
    restante->ParamByName(QStringLiteral("ATUAL"))->SetValue(atual);
    restante->Open();
    if (!restante->IsEmpty()) {
        const qint64 resto = std::llround(restante->FieldByName(QStringLiteral("RESTO"))->AsFloat() * 100.0);
        // Worked in cents. With a note of 1000 and one title of 250, RESTO is 750: three
        // instalments keeping the origin leave 250 for the last, so the series equals the 750 and
        // no question is asked. Four leave 0 for the last, so the series counts as 1000 and the
        // user must confirm.
        const qint64 parcela = std::llround(valor * 100.0);
        // Keeping the origin, the last instalment takes what is left of the note when it is above 0.
        const qint64 serie = !previsao && resto - parcela * (n - 1) > 0 ? resto : parcela * n;
        if (serie > resto &&
            MessageBox(QStringLiteral("As parcelas somam mais que o valor da nota de entrada (") +
                           FormatFloat(QStringLiteral("##,###,##0.00"), restante->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()) +
                           QStringLiteral(").\rDeseja criar as parcelas assim mesmo?"),
                       QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            edtParcelas->setFocus();
            return;
        }
    }

    // Every number and due date of the series, checked before the first instalment is written.
    auto numero = NovaConsulta(QStringLiteral("SELECT /*PRG #6123*/ NUMERO_TITULO FROM NOVRA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    numero->ParamByName(QStringLiteral("CHAVE"))->SetValue(atual);
    numero->Open();
    const PartesNumero partes = DivideNumero(numero->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString());
    // Just the fixed-date rule uses the picker; the other two count from the title's original due
    // date.
    const QDate inicio = rgPrazo->ItemIndex() == 0 ? dtInicio->Date()
                                                   : titulo->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->AsDateTime().date();
    const int dias = edtDias->Text().trimmed().toInt();
    QStringList numeros;
    QList<QDate> vencimentos;
    auto mesmo = NovaConsulta(QStringLiteral("SELECT /*PRG#6123*/ COUNT(*) AS N FROM NOVRA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :NUMERO\n"
                                             "   AND CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND CODIGO_FORNECEDOR = :FORNECEDOR"));
    auto meses = NovaConsulta(QStringLiteral("SELECT TO_CHAR(ADD_MONTHS(:data,:parcela),'DD/MM/YYYY') AS VENCIMENTO FROM DUAL"));
    // The number is tested together with company, document type and supplier, whose values the
    // INSERT also copies from the title, so the test looks for what is about to be written. One
    // clash stops the run while nothing has been inserted.
    for (int i = 1; i <= n; ++i) {
        const QString v = NumeroParcela(partes, partes.proxima + i - 1);
        mesmo->Close();
        mesmo->ParamByName(QStringLiteral("NUMERO"))->SetAsString(v);
        for (const char *c : {"EMPRESA", "ESPECIE", "FORNECEDOR"}) {
            static const QHash<QString, QString> coluna{{QStringLiteral("EMPRESA"), QStringLiteral("CODIGO_EMPRESA")},
                                                        {QStringLiteral("ESPECIE"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")},
                                                        {QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO_FORNECEDOR")}};
            mesmo->ParamByName(QString::fromLatin1(c))->SetValue(titulo->FieldByName(coluna.value(QString::fromLatin1(c)))->Value());
        }
        mesmo->Open();
        if (mesmo->FieldByName(QStringLiteral("N"))->AsInteger() > 0) {
            v_new_sequencial = 0;
            para(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!"), nullptr);
        }
        numeros << v;
        QDate vencimento = inicio;
        if (rgPrazo->ItemIndex() == 2) {
            // Counted from the start date each time: 10 January with 30 days gives 9 February,
            // then 11 March in a non-leap year.
            vencimento = inicio.addDays(qint64(i) * dias);
        } else if (rgPrazo->ItemIndex() == 1) {
            // ADD_MONTHS falls back to the last day of a shorter month. As it starts from the
            // first date and not from the previous instalment, 31 January gives the end of
            // February and then 31 March again. The date comes back as text in a fixed format, so
            // the session's date settings play no part.
            meses->Close();
            meses->ParamByName(QStringLiteral("data"))->SetValue(dia(inicio));
            meses->ParamByName(QStringLiteral("parcela"))->SetAsInteger(i);
            meses->Open();
            vencimento = QDate::fromString(meses->FieldByName(QStringLiteral("VENCIMENTO"))->AsString(), QStringLiteral("dd/MM/yyyy"));
        }
        // Both lists grow by one per pass, so entry i - 1 belongs to instalment i in the writing
        // loop. With the fixed date all entries are the same day.
        vencimentos << vencimento;
    }

    // The series is written whole or not at all.
    TDatabase *db = titulo->database();
    UnidadeTrabalho unidade(db, QStringLiteral("NOVRA_PARCELAS"));
    try {
        auto insere = NovaConsulta(insercaoParcela());
        auto custos = NovaConsulta(QStringLiteral("SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, NVL(VALOR, 0) AS VALOR\n"
                                                  "  FROM NOVRA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :ATUAL ORDER BY ID_CUSTO_TITULO_PAGAR"));
        auto copia = NovaConsulta(QStringLiteral("INSERT /*PRG#6123*/ INTO NOVRA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                                                 "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ORIGEM, ID_HISTORICO)\n"
                                                 "VALUES (NOVRA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :NOVO, :OBJETO, :EMPENHO, :VALOR, :ORIGEM, :HISTORICO)"));
        for (int i = 1; i <= n; ++i) {
            const double novo = ProximoSequencial(QStringLiteral("NOVRA_FIN.SQ_TITULO_PAGAR"));
            v_new_sequencial = novo;
            double v = valor;
            // The remainder is queried again after the earlier inserts, which carry the same
            // incoming note and so lower RESTO. With a note of 1000, one title of 250 and two
            // instalments, the first takes 250 and the last the remaining 500. If nothing is left,
            // the last keeps the title's value.
            if (!previsao && i == n) {
                restante->Close();
                restante->ParamByName(QStringLiteral("ATUAL"))->SetValue(atual);
                restante->Open();
                if (!restante->IsEmpty() && restante->FieldByName(QStringLiteral("RESTO"))->AsFloat() > 0) {
                    v = restante->FieldByName(QStringLiteral("RESTO"))->AsFloat();
                    lblValorParcelaValor->SetCaption(FormatFloat(QStringLiteral("##,###,##0.00"), v));
                }
            }
            v_numero_titulo = numeros[i - 1];
            insere->ParamByName(QStringLiteral("NOVO"))->SetAsFloat(novo);
            insere->ParamByName(QStringLiteral("VENCIMENTO"))->SetValue(dia(vencimentos[i - 1]));
            insere->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(v);
            insere->ParamByName(QStringLiteral("NUMERO"))->SetAsString(v_numero_titulo);
            insere->ParamByName(QStringLiteral("ORIGEM"))->SetAsString(origem);
            insere->ParamByName(QStringLiteral("CODIGO_USUARIO"))->SetAsInteger(CodigoUsuarioBanco());
            insere->ParamByName(QStringLiteral("EMISSAO"))->SetValue(previsao ? dia(dtEmissao->Date()) : QVariant());
            insere->ParamByName(QStringLiteral("LOCAL"))->SetValue(previsao ? QVariant(edtLocal->Text().trimmed().toDouble()) : QVariant());
            insere->ParamByName(QStringLiteral("ATUAL"))->SetValue(atual);
            insere->ExecSQL();
            // The cost lines follow the instalment's value: the last line takes the difference.
            custos->Close();
            custos->ParamByName(QStringLiteral("ATUAL"))->SetValue(atual);
            custos->Open();
            // Two passes are needed because the share of a line depends on the sum of them all.
            // The query's ORDER BY gives the rows a fixed order, and linha walks the values in
            // step with the second pass.
            QList<double> linhas;
            for (custos->First(); !custos->Eof(); custos->Next())
                linhas << custos->FieldByName(QStringLiteral("VALOR"))->AsFloat();
            const QList<double> valores = CustosDaParcela(linhas, v);
            int linha = 0;
            for (custos->First(); !custos->Eof(); custos->Next()) {
                const double vl = valores[linha++];
                copia->ParamByName(QStringLiteral("NOVO"))->SetAsFloat(novo);
                copia->ParamByName(QStringLiteral("OBJETO"))->SetValue(custos->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
                copia->ParamByName(QStringLiteral("EMPENHO"))->SetValue(custos->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
                copia->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(vl);
                copia->ParamByName(QStringLiteral("ORIGEM"))->SetValue(custos->FieldByName(QStringLiteral("ORIGEM"))->Value());
                copia->ParamByName(QStringLiteral("HISTORICO"))->SetValue(custos->FieldByName(QStringLiteral("ID_HISTORICO"))->Value());
                copia->ExecSQL();
            }
        }
        // Confirmed after the last instalment, so a failure at any earlier one takes back the
        // whole series.
        unidade.confirma();
    } catch (...) {
        // The rows are undone before the error travels on, and the key is cleared because it would
        // point to a title that no longer exists.
        unidade.desfaz();
        v_new_sequencial = 0;
        throw;
    }
    MessageBox(QStringLiteral("Parcelas geradas com sucesso !"), QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    edtParcelas->setFocus();
}
