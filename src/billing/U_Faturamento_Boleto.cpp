// The billing workspace's side of the slips of a billed load list: its notes handed to the slip
// service (NOVRA.CLAUSULA_IN keys 7 and 9) when every charge species and account of their titles
// is homologated, and the warning that an account's nosso-número range is ending.
#include "billing/U_Faturamento.h"
#include "billing/U_MensagemNossoNumero.h"

#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "db/DatabaseError.h"
#include "edoc/U_eDoc.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Fiscal.h"

#include <QVBoxLayout>

// MostraMensagemNossoNumero points this at its form while the form is on screen and sets it back
// to null before the form is deleted, so code that reads it has to expect null.
TF_MensagemNossoNumero *F_MensagemNossoNumero = nullptr;

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_MensagemNossoNumero"));
    SetCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    auto *layout = new QVBoxLayout(Panel_Client);
    lblMensagem = new TLabel(Panel_Client);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    lblObservacao = new TLabel(Panel_Client, QStringLiteral(
        "Observação: Caso não deseje visualizar esta mensagem até que se atualize \n"
        "a Faixa de números válidos, acesse o cadastro de Contas Correntes \n"
        "e desmarque a opção de \"Exibir aviso de término da faixa\"."));
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    // The stretch factor of 1 hands the spare height to the message, while the note below it keeps
    // the height its three lines need.
    layout->addWidget(lblMensagem, 1);
    layout->addWidget(lblObservacao);
    resize(480, 260);
}

namespace {

// The order of the two locals matters: they are destroyed in reverse, so F_MensagemNossoNumero is
// nulled first and the form is deleted after it. Nobody can reach a deleted form through the
// pointer, even when ShowModal throws.
void MostraMensagemNossoNumero(const QString &texto, const QVariant &conta)
{
    std::unique_ptr<TF_MensagemNossoNumero> forma(CreateForm<TF_MensagemNossoNumero>());
    struct Global {
        ~Global() { F_MensagemNossoNumero = nullptr; }
    } global;
    F_MensagemNossoNumero = forma.get();
    // AcabouFaixaNN separates its lines with a carriage return, while a Qt label breaks its text
    // at a line feed. Without the replacement the message would not show its lines one below the
    // other.
    forma->lblMensagem->SetCaption(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    forma->SeqNumeroConta = conta;
    forma->ShowModal();
}

// Fifteen significant digits print a whole number without an exponent as long as it has at most 15
// digits: 12345678 gives "12345678", while 1e15 would come out as "1e+15".
QString numeroCurto(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// Answers whether the next number already lies past the end of the account's range, and shows the
// warnings on the way. A missing bank or account, or an account with no range end, gives false
// without a message. An exception is swallowed and the answer reached so far is returned, which is
// false unless the range had already been found to be over.
bool TF_Faturamento::AcabouFaixaNN(const QVariant &codigoBanco, const QVariant &seqContaCorrente)
{
    bool resposta = false;
    try {
        // The last number used comes from the account when the bank numbers by account ("C"),
        // otherwise from the bank; a null numbering type counts as "B". The range limits, the flag
        // and the warning margin are read from the account in both cases.
        auto q = NovaConsulta({QStringLiteral("SELECT NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,"),
                               QStringLiteral("       CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'C' THEN NVL(C.NUMERO_BOLETO, 0)"),
                               QStringLiteral("            ELSE NVL(B.NUMERO_BOLETO, 0) END NUMERO_BOLETO,"),
                               QStringLiteral("       B.NOME, C.NUMERO_CONTA || '-' || C.DIGITO || '(' || C.NOME || ')' CONTA,"),
                               QStringLiteral("       C.NOSSO_NUMERO_INI, C.NOSSO_NUMERO_FIM, C.FLAG_MENSAGEM, NVL(C.QUANTIDADE_RESTA_MSG, 0) QUANTIDADE_RESTA_MSG"),
                               QStringLiteral("  FROM NOVRA_FIN.BANCO B, NOVRA_FIN.CONTA_CORRENTE C"),
                               QStringLiteral(" WHERE B.CODIGO_BANCO = :CODIGO_BANCO AND C.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE")});
        q->ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(codigoBanco);
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetValue(seqContaCorrente);
        q->Open();
        if (q->IsEmpty() || q->FieldByName(QStringLiteral("NOSSO_NUMERO_FIM"))->IsNull())
            return false;
        const bool porBanco = q->FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO"))->AsString() != QLatin1String("C");
        const double ultimo = q->FieldByName(QStringLiteral("NUMERO_BOLETO"))->AsFloat();
        const double fim = q->FieldByName(QStringLiteral("NOSSO_NUMERO_FIM"))->AsFloat();
        const double proximo = ultimo + 1;
        const QString conta = q->FieldByName(QStringLiteral("CONTA"))->AsString();
        const QString linhas = QStringLiteral("\rNosso-Número: \r Atual  -> ") + numeroCurto(proximo) + QStringLiteral("\r Limite -> ")
                               + numeroCurto(fim) + QStringLiteral("\r\rEntre em contato com o Banco ")
                               + q->FieldByName(QStringLiteral("NOME"))->AsString() + QStringLiteral(", para obter uma nova faixa.");
        // At equality the message appears but the result stays false, because the last number of
        // the range can still be given out. With a range end of 1000 and a last number of 999, the
        // next is 1000: warning, false. With a last number of 1000, the next is 1001: warning,
        // true.
        if (fim <= proximo) {
            resposta = fim < proximo;
            MostraMensagemNossoNumero(QStringLiteral("A faixa de nosso-número ")
                                          + (porBanco ? QStringLiteral("acabou!") : QStringLiteral("da conta corrente ") + conta + QStringLiteral(" acabou!"))
                                          + linhas,
                                      seqContaCorrente);
        } else if (ultimo + q->FieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG"))->AsFloat() >= fim
                   && q->FieldByName(QStringLiteral("FLAG_MENSAGEM"))->AsInteger() == 1) {
            // The early warning leaves the result false. It needs FLAG_MENSAGEM at 1 and the
            // margin to reach the end of the range: a last number of 9500 with a margin of 500
            // meets an end of 10000 and warns, while 9499 does not.
            MostraMensagemNossoNumero(QStringLiteral("A faixa de nosso-número atual ")
                                          + (porBanco ? QStringLiteral("está acabando!!")
                                                      : QStringLiteral("da conta corrente ") + conta + QStringLiteral(" está acabando!!"))
                                          + linhas,
                                      seqContaCorrente);
        }
    } catch (const std::exception &) {
        // A range warning never stops the slips.
    }
    return resposta;
}

// Reads its notes from key 7 of NOVRA.CLAUSULA_IN, so GeraBoletosRomaneio has to fill that key
// before the call. The first pair of species and account that is not homologated settles the
// answer as false; a query without rows gives true.
bool TF_Faturamento::VerificaHomologacaoBoleto()
{
    // The account of a title is its corresponding account, failing that its own current account,
    // and failing that the account of its bank. DISTINCT keeps one row per species and account, so
    // many titles of one kind cost a single check.
    auto q = NovaConsulta({QStringLiteral("SELECT X.ID_ESPECIE_COBRANCA, X.CONTA, C.NUMERO_CONTA || '-' || C.DIGITO TEXTO_CONTA FROM ("),
                           QStringLiteral("  SELECT DISTINCT T.ID_ESPECIE_COBRANCA,"),
                           QStringLiteral("         NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)) CONTA"),
                           QStringLiteral("    FROM NOVRA_FIN.TITULO_RECEBER T"),
                           QStringLiteral("    JOIN NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"),
                           QStringLiteral("    JOIN NOVRA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"),
                           QStringLiteral("    LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"),
                           QStringLiteral("   WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 7)) X"),
                           QStringLiteral("  JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = X.CONTA"),
                           QStringLiteral(" ORDER BY X.ID_ESPECIE_COBRANCA, X.CONTA")});
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        if (!BoletoHomologado(q->FieldByName(QStringLiteral("TEXTO_CONTA"))->AsString(),
                              q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat(),
                              q->FieldByName(QStringLiteral("CONTA"))->AsFloat()))
            return false;
    return true;
}

// The notes go into the key table first, because both the company lookup and the homologation
// check read them from there. Everything the run leaves behind, keys as well as forms, is undone
// by the destructor of limpeza, so the early return and an exception clean up like the normal end.
void TF_Faturamento::GeraBoletosRomaneio(bool somenteLinhaDigitavel, double romaneio)
{
    struct Limpeza {
        // The document workspace open before the run is remembered here and put back at the end.
        // The destructor deletes the slip form before the hidden workspace it looks at. It also
        // keeps exceptions inside, since one leaving a destructor would end the program.
        TF_eDoc *eDocAnterior = F_eDoc;
        TF_eDoc *eDocProprio = nullptr;
        ~Limpeza()
        {
            try {
                LimpaClausulaIn(7);
                LimpaClausulaIn(9);
            } catch (const std::exception &) {
                // The error that brought us here is the one the billing run reports.
            }
            delete F_eDocImpressaoBoleto;
            F_eDocImpressaoBoleto = nullptr;
            delete eDocProprio;
            F_eDoc = eDocAnterior;
        }
    } limpeza;

    bool haNotas = false;
    {
        // Takes the notes of the load list itself and of the lists that name it as their master.
        // The two keys are emptied before the first insert, so that rows of an earlier run do not
        // mix with these notes.
        auto notas = NovaConsulta({QStringLiteral("SELECT ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA"),
                                   QStringLiteral(" WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio"),
                                   QStringLiteral("    OR SEQUENCIAL_ROMANEIO IN (SELECT SEQUENCIAL_ROMANEIO FROM NOVRA_VEN.ROMANEIO"),
                                   QStringLiteral("                                WHERE SEQUENCIAL_ROMANEIO_MESTRE = :sequencial_romaneio)")});
        notas->ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsFloat(romaneio);
        notas->Open();
        LimpaClausulaIn(7);
        LimpaClausulaIn(9);
        for (notas->First(); !notas->Eof(); notas->Next()) {
            haNotas = true;
            InsereClausulaIn(7, notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
            InsereClausulaIn(9, notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
        }
    }
    double empresa = 0;
    {
        // The descending order puts the note with the highest SEQUENCIAL_NOTA_SAIDA first, and its
        // company becomes the company of the slip form. Without notes the company stays 0.
        auto documentos = NovaConsulta({QStringLiteral("SELECT N.CODIGO_EMPRESA FROM NOVRA_MAT.NOTA_SAIDA N"),
                                        QStringLiteral(" WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 7)"),
                                        QStringLiteral(" ORDER BY N.SEQUENCIAL_NOTA_SAIDA DESC")});
        documentos->Open();
        if (!documentos->IsEmpty())
            empresa = documentos->Fields(0)->AsFloat();
    }
    F_eDocImpressaoBoleto = CreateForm<TF_eDocImpressaoBoleto>();
    F_eDocImpressaoBoleto->Faturamento = 1;
    F_eDocImpressaoBoleto->Empresa = empresa;
    if (!haNotas)
        return;
    // The slip service looks at the document workspace; a hidden one says it is not its caller.
    limpeza.eDocProprio = F_eDoc = CreateForm<TF_eDoc>();
    // Without full homologation no slip is generated and the method ends quietly; the cleanup
    // still runs.
    if (VerificaHomologacaoBoleto())
        F_eDocImpressaoBoleto->GerenciarGeracaoBoleto(opVisualizar, false, somenteLinhaDigitavel);
}
