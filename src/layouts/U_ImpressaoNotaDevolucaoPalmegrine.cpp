/*
 * Defines Palmegrine's return-invoice layout and its own rule for recording a print. The layout
 * points to a pair of functions: gravaPalmegrine decides from the header row whether a return may
 * be marked, and escrevePalmegrine does the marking by id. The exported entry point passes a
 * freshly built layout to ImprimeNotasDevolucao, which receives that pair along with the page,
 * item, totals and continuation settings.
 */
#include "layouts/U_ImpressaoNotaDevolucaoPalmegrine.h"

#include "db/Query.h"
#include "module/U_NOVRA.h"

namespace layout {
namespace {

// Marked printed again at every print, unless it or its entry note is cancelled: writing 'I' over
// a cancelled return would lose its cancellation. No number is stored.
bool gravaPalmegrine(TQuery &cabecalho)
{
    // Both status fields must be present in the header row, and a C in either one is enough to
    // refuse; an empty status passes.
    return cabecalho.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("C") &&
           cabecalho.FieldByName(QStringLiteral("SITUACAO_DEVOLUCAO"))->AsString() != QLatin1String("C");
}

void escrevePalmegrine(double idDevolucao)
{
    auto w = NovaConsulta(QStringLiteral("UPDATE novra_ven.devolucao_cliente \n"
                                         "   SET situacao = 'I' \n"
                                         " WHERE id_devolucao_cliente = :id_devolucao_cliente "));
    w->ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsFloat(idDevolucao);
    w->ExecSQL();
}

// The layout stores only this object's address, so the object must outlive every layout; at
// namespace scope it lasts as long as the module is loaded.
const GravacaoPropria kGravacaoPalmegrine{gravaPalmegrine, escrevePalmegrine};

}  // namespace

FormularioDevolucao FormularioDevolucaoPalmegrine()
{
    FormularioDevolucao f;
    f.nome = QStringLiteral("ImpressaoNotaDevolucaoPalmegrine");
    f.linhas = 66;
    f.colunas = 140;
    f.lpp = TLpp::Seis;
    f.fonte = TFonteTamanho::S12cpp;
    f.preparo = Preparo::S2;
    f.numeracao = Numeracao::N1;
    f.gravacao = &kGravacaoPalmegrine;
    f.capacidade = 0;
    f.semHora = f.semTipoNota = f.semSubstituicao = true;
    f.observacaoDevolucao = f.clienteSemEntidade = f.volumesDasNotas = f.ordemNotaEntrada = true;

    f.formatoNumero = FormatoNumero::SeisUltimos;
    f.numeroExpandido = false;
    f.textoMarca = QStringLiteral("X");
    f.marca = {2, 109};
    f.numero = {3, 124};
    f.natureza = {7, 2};
    f.corteNatureza = 25;
    f.operacao = {7, 47};
    f.nome_ = {10, 2};
    f.documento = {10, 90};
    f.emissao = {10, 125};
    f.endereco = {12, 2};
    f.bairro = {12, 65};
    f.cep = {12, 104};
    f.cepContinuacao = true;
    f.entrada = {12, 125};
    f.cidade = {14, 2};
    f.uf = {14, 84};
    f.inscricao = {14, 90};
    // This form places horaAtual and no hora, in keeping with semHora above.
    f.horaAtual = {14, 126};

    f.linhaItens = 20;
    f.soProdutos = f.totalPorQuantidade = true;
    f.formatoCodigo = QStringLiteral("########");
    f.largCodigo = 8;
    f.cCod = 1, f.cDesc = 10, f.cClas = 62, f.cCst = 67, f.cUn = 74, f.cQtd = 84, f.cUnit = 95, f.cTotal = 115, f.cAliq = 132;
    // Fifty characters from column 10 end at 59, short of cClas at 62.
    f.corteDescricao = 50;
    f.formatoQtd = QStringLiteral("##0.000#");
    f.largQtd = 10;
    f.largTotal = 11;
    f.largAliquota = 5;
    f.cObsItem = 15, f.pedacoObsItem = 80;
    f.adicionalFixo = {36, 30, {80, 80, 80}};
    f.adicionalFixoLivre = true;

    // Substitution and insurance print "0,00"; no other expenses.
    f.linhaTotais1 = 42, f.linhaTotais2 = 44;
    // The 0 in the second list belongs to the other expenses, which are not printed; the entry
    // must stay so that the later figures keep their places. The width lists below follow the same
    // order: 15 characters from column 10 end at 24, before the next figure at 35.
    ColunasTotais(f, {10, 35, 72, 99, 114}, {10, 72, 0, 91, 114});
    f.largTotais1 = {15, 15, 0, 0, 21};
    f.largTotais2 = {15, 0, 0, 15, 21};
    f.transp = {47, 2}, f.tipoFrete = {47, 81}, f.placa = {47, 85}, f.cgcTransp = {47, 107};
    f.fontePlaca = TFonte::normal;
    f.endTransp = {49, 2}, f.cidTransp = {49, 64}, f.ufTransp = {49, 101}, f.ieTransp = {49, 107};
    f.volumes = {51, 4}, f.especie = {51, 21}, f.bruto = {51, 103}, f.liquido = {51, 126};
    f.linhaReferencias = 53, f.ultimaReferencia = 57, f.cReferencias = 23;
    f.numeroInferior = {62, 124};
    f.numeroContinuacao = {63, 124};

    // 18 counted lines a sheet, 17 once a total was brought forward; a row never splits from its
    // observation line, and a full sheet goes on whenever rows are left.
    Continuacao &c = f.folhas;
    // A return with 40 counted lines takes three sheets of 18, 17 and 5, provided no row is pushed
    // over to stay with its observation.
    c.porFolha = 18;
    c.divisorFolhas = 18;
    c.descontaTransporte = true;
    c.linhaRetomada = 20;
    c.aTransportar = {28, QStringLiteral("A TRANSPORTAR....    "), QStringLiteral("##,###,##0.00")};
    c.deTransporte = {10, QStringLiteral("DE TRANSPORTE .....  "), QStringLiteral("###,###,##0.00")};
    const QString k6 = QStringLiteral("******");
    // On this row the first fills sit inside the width of the figure they stand for: 14 to 19
    // within 10 to 24, and 40 to 45 within 35 to 49.
    Preenche(c, 42, k6, {14, 40, 63, 93, 123});
    Preenche(c, 44, k6, {14, 40, 63, 93, 123});
    Preenche(c, 47, QString(16, QLatin1Char('*')), {6});
    Preenche(c, 47, QStringLiteral("***"), {82, 102});
    Preenche(c, 47, QStringLiteral("********"), {87, 114});
    PreencheEnderecoVolumes(c, {49, 6, 65, 102, 114, 6, 28, 103, 127});
    return f;
}

}  // namespace layout

void ImpressaoNotaDevolucaoPalmegrine(void *tela, TRDprint *impressora)
{
    layout::ImprimeNotasDevolucao(tela, impressora, layout::FormularioDevolucaoPalmegrine());
}

NOVRA_LEIAUTE_EXPORTADO(ex_impressao_nota_devolucao_palmegrine, ImpressaoNotaDevolucaoPalmegrine)
