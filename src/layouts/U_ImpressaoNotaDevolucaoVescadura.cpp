#include "layouts/U_ImpressaoNotaDevolucaoVescadura.h"

#include "db/Query.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"

#include <algorithm>

namespace layout {
namespace {

// The return printed, and each movement its items' batches came back on carrying its number.
void marcaLotesVescadura(const QString &marcaSql, double id, double numero)
{
    auto w = NovaConsulta(QStringLiteral(" UPDATE %1novra_ven.devolucao_cliente \n"
                                         "    SET situacao = 'I' \n"
                                         "  WHERE id_devolucao_cliente = :id_devolucao_cliente")
                              .arg(marcaSql));
    w->ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsFloat(id);
    w->ExecSQL();
    auto m = NovaConsulta(QStringLiteral(
        " UPDATE novra_ven.conta_corrente_produto \n"
        "    SET documento = :nota \n"
        "  WHERE sequencial_conta_corrente IN (SELECT %1l.sequencial_conta_corrente \n"
        "                                        FROM novra_ven.devolucao_cliente_item_lote l \n"
        "                                        JOIN novra_ven.devolucao_cliente_item i ON i.id_devolucao_cliente_item = l.id_devolucao_cliente_item \n"
        "                                        JOIN novra_ven.devolucao_cliente_nota d ON d.id_devolucao_cliente_nota = i.id_devolucao_cliente_nota \n"
        "                                       WHERE d.id_devolucao_cliente = :id_devolucao_cliente)")
                              .arg(marcaSql));
    m->ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    m->ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsFloat(id);
    m->ExecSQL();
}

// The rows counted line by line on sheets of 15 (one less once a total was brought forward), the
// number of sheets estimated from them; a row never splits from its observation lines, and a sheet
// whose counted lines are used goes on to the next while rows are left, so that no row prints over
// the blocks below the items. Then the transport declaration of the last sheet.
void linhasLotesVescadura(LinhasAbertas &a)
{
    const FormularioDevolucao &L = a.form;
    TRDprint *P = a.impressora;
    TQuery *itens = a.itens;
    const int linhasPorFolha = 15, cObsProduto = 8, cObsLinha = 2;
    auto i = [itens](const char *n) { return itens->FieldByName(QString::fromLatin1(n)); };
    auto valor = [](double v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v); };
    int estimadas = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        const int n = int(i("OBSERVACAO_PRODUTO")->AsString().size());
        estimadas += 1 + (n == 0 ? 0 : n > 30 ? 2 : 1);
    }
    const int estimativa = (estimadas + linhasPorFolha - 1) / linhasPorFolha;
    a.quebras.inicia();
    int linha = L.linhaItens;
    int naFolha = 0;
    double total = 0;
    int ocupada = 0;  // the last line an observation row printed on
    auto comp17 = [P](int l, int c, const QString &t) {
        if (!t.isEmpty())
            P->ImpF(l, c, t, TFonte::comp17);
    };
    // The end of a full sheet, below its last printed line (an observation row prints below its
    // counter's line); the next sheet's rows from the form's first item line.
    auto quebra = [&] {
        a.quebras.quebra(std::max(linha, ocupada) + 1, total);
        ocupada = 0;
        linha = L.linhaItens;
    };
    itens->First();
    while (!itens->Eof()) {
        ++linha;
        // The total brought forward heads the sheet's rows once there is one.
        if (a.quebras.retoma(linha, total))
            ++linha;
        const QString obs = JuntaLinhas(i("OBSERVACAO")->AsString());
        if (i("OBSERVACAO")->AsString().isEmpty()) {
            ++naFolha;
            P->Imp(linha, L.cCod, i("CODIGO_PRODUTO")->AsString());
            P->Imp(linha, L.cDesc, i("DESCRICAO_PRODUTO")->AsString().left(L.corteDescricao));
            P->Imp(linha, L.cCst, i("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
            P->Imp(linha, L.cUn, i("CODIGO_UNIDADE_MEDIDA")->AsString());
            P->Imp(linha, L.cQtd, AlinhaDireita(FormatFloat(L.formatoQtd, i("QUANTIDADE")->AsFloat()), L.largQtd));
            P->Imp(linha, L.cUnit, AlinhaDireita(valor(i("VALOR_UNITARIO")->AsFloat()), 10));
            P->Imp(linha, L.cTotal, AlinhaDireita(valor(i("VALOR_TOTAL_PRODUTO")->AsFloat()), L.largTotal));
            TField *aliquota = i("ALIQUOTA_ICMS");
            P->Imp(linha, L.cAliq, aliquota->IsNull() ? QStringLiteral("%") : FormatFloat(QStringLiteral("0"), aliquota->AsFloat()) + QLatin1Char('%'));
            const QString op = JuntaLinhas(i("OBSERVACAO_PRODUTO")->AsString());
            if (!op.isEmpty()) {
                QStringList pedacos{op.left(55)};
                if (op.size() > 55)
                    pedacos << op.mid(55, 100);
                for (const QString &p : pedacos) {
                    ++naFolha;
                    ++linha;
                    comp17(linha, cObsProduto, p);
                }
            }
            total += i("VALOR_TOTAL_PRODUTO")->AsFloat();
        } else {
            // Printed below the counter's line: the first one leaves that line empty.
            ++naFolha;
            comp17(linha + 1, cObsLinha, obs.left(55));
            if (obs.size() > 55) {
                ++naFolha;
                ++linha;
                comp17(linha + 1, cObsLinha, obs.mid(55, 100));
            }
            ocupada = linha + 1;
        }
        itens->Next();
        const int marca = a.quebras.transportou() ? 1 : 0;
        if (naFolha > linhasPorFolha - 1 - marca && (estimativa - a.quebras.fechadas() > 1 || !itens->Eof())) {
            quebra();
            naFolha = 0;
        }
    }
    // The return's observation has the first lines below the item area of its last sheet: rows
    // that reached them leave the observation and the blocks below to a sheet of their own.
    if (!a.adicionalFixo.isEmpty() && std::max(linha, ocupada) >= L.adicionalFixo.linha)
        quebra();
    // One piece a line: the printer never breaks a line itself.
    const QStringList pecas = DeclaracaoEmbalagemVescadura();
    for (int k = 0; k < int(pecas.size()); ++k)
        comp17(53 + k, 2, pecas[k]);
}

}  // namespace

FormularioDevolucao FormularioDevolucaoVescadura()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoVescadura");
    f.tag = QStringLiteral("PRG #6470");
    f.linhas = 66;
    f.colunas = 140;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S12cpp;
    f.preparo = Preparo::S3;
    // The next number under the lock while the configuration does not control the form, skipping
    // one that ends in six zeros; a return of kind 'T' keeps its entry note's.
    f.numeracao = Numeracao::N2;
    f.guardaNotaEntrada = true;
    f.pulaMilhao = true;
    f.tipoTSemNumero = true;
    f.marcaLotes = marcaLotesVescadura;
    f.capacidade = 0;
    f.semHora = f.semSubstituicao = f.semDespesas = true;
    f.observacaoDevolucao = f.clienteSemEntidade = f.volumesDasNotas = f.ordemNotaEntrada = true;
    f.linhasLotes = linhasLotesVescadura;
    f.propriedadeReferida = true;

    f.marca = {2, 75};
    f.natureza = {7, 2};
    f.corteNatureza = 25;
    f.operacao = {7, 34};
    f.nome_ = {10, 2};
    f.documento = {10, 64};
    f.emissao = {10, 87};
    f.endereco = {12, 2};
    f.bairro = {12, 48};
    f.cep = {12, 73};
    f.entrada = {12, 87};
    f.cidade = {14, 2};
    f.uf = {14, 60};
    f.inscricao = {14, 64};

    f.linhaItens = 21;
    f.cCod = 2, f.cDesc = 8, f.cCst = 48, f.cUn = 53, f.cQtd = 53, f.cUnit = 65, f.cTotal = 79, f.cAliq = 94;
    f.corteDescricao = 39;
    f.formatoQtd = QStringLiteral("##0.000#");
    f.largQtd = 10;
    f.largTotal = 11;
    f.adicionalFixo = {36, 2, {60, 60, 60}};
    f.fonteAdicionalFixo = TFonte::comp17;
    f.registro = {40, 78};
    f.chaveRegistro = QStringLiteral("vescadura/inscricao");

    // Substitution, insurance and other expenses print "0,00".
    f.linhaTotais1 = 42, f.linhaTotais2 = 44;
    ColunasTotais(f, {8, 24, 50, 70, 82}, {8, 24, 50, 70, 82});
    f.transp = {47, 4}, f.tipoFrete = {47, 58}, f.placa = {47, 60}, f.cgcTransp = {47, 75};
    f.fontePlaca = TFonte::normal;
    f.endTransp = {49, 4}, f.cidTransp = {49, 48}, f.ufTransp = {49, 71}, f.ieTransp = {49, 75};
    f.volumes = {51, 10}, f.especie = {51, 20}, f.bruto = {51, 72}, f.liquido = {51, 85};

    // The number at the foot: "000000" on the last sheet, its last six digits on the others.
    f.numeroExpandido = false;
    f.formatoNumero = FormatoNumero::SeisUltimos;
    f.numeroFinal = {61, 5};
    f.numeroContinuacao = {63, 5};

    Continuacao &c = f.folhas;
    c.aTransportar = {28, QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("##,###,##0.00")};
    c.deTransporte = {1, QStringLiteral("DE TRANSPORTE .....  "), QStringLiteral("###,###,##0.00")};
    c.retomada = Retomada::TotalNaoZero;
    const QString k6 = QStringLiteral("******");
    Preenche(c, 42, k6, {8, 24, 50, 70, 82});
    Preenche(c, 44, k6, {8, 24, 50, 70, 82});
    Preenche(c, 47, QString(16, QLatin1Char('*')), {4});
    Preenche(c, 47, QStringLiteral("***"), {58});
    Preenche(c, 47, QStringLiteral("********"), {60});
    Preenche(c, 47, QStringLiteral("***"), {75});
    PreencheEnderecoVolumes(c, {49, 4, 48, 71, 75, 10, 20, 72, 85});
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoVescadura(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoVescadura());
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_vescadura, ImpressaoNotaDevolucaoVescadura)
